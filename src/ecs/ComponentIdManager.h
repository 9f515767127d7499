#pragma once
// ComponentIdManager: the process-wide id tables of the component types, built once (again only after Reset).

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ecs/ComponentPool.h"
#include "ecs/TypeManager.h"

namespace Tavro::Ecs {

class ComponentIdManager {
public:
    using LogSink = std::function<void(const std::string& line)>;

    /// Builds the tables when they are not built: ids 1..N in list order, one log line "Number of Components:N".
    static void Init();
    /// Start-up hook: the tables go back to unbuilt. The list, the word count and every ComponentInfo<T>::id stay.
    static void Reset();

    /// N + 1 (ids including the unused 0); builds the tables first.
    [[nodiscard]] static int NumberOfComponents();
    /// The registry entry of `componentId`; std::out_of_range outside 1..N.
    [[nodiscard]] static const ComponentTypeInfo& GetComponentType(int componentId);
    /// A new empty pool of the type of `componentId`; std::out_of_range outside 1..N.
    [[nodiscard]] static std::unique_ptr<IComponentPool> MakeComponentPool(int componentId);
    /// The simple names of the ids' types in the given order, joined by "," (empty for no ids).
    template <class Ids>
    [[nodiscard]] static std::string GetComponentNames(const Ids& componentIds) {
        std::string names;
        bool first = true;
        for (int id : componentIds) {
            if (!first) names += ',';
            names += GetComponentType(id).name;
            first = false;
        }
        return names;
    }

    /// Replaces where the registry's log line goes (default: standard error). An empty sink restores the default.
    static void SetLogSink(LogSink sink);

    /// -1 while unbuilt, else N + 1.
    static int numberOfComponents;
    /// Entry id - 1 describes the type with that id.
    static std::vector<const ComponentTypeInfo*> idToType;
};

}  // namespace Tavro::Ecs
