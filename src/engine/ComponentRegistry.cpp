/*
 * Keeps one ComponentClass record per C++ type, found by type or by name. Register either adds a
 * record or overwrites the existing one in place, and both maps point into the list that owns the
 * records.
 */
#include "engine/ComponentRegistry.h"

#include <stdexcept>
#include <unordered_map>

#include "base/Errors.h"

namespace Engine {
namespace {

struct Registry {
    // Held by unique_ptr so that a record's address survives growth of the vector; the maps and
    // the pointer cached by ComponentRegistry::Of rely on it.
    std::vector<std::unique_ptr<ComponentClass>> classes;
    std::unordered_map<std::type_index, ComponentClass*> byType;
    std::unordered_map<std::string, ComponentClass*> byName;
};

Registry& TheRegistry() {
    // Built on first use, so registrations during static initialisation work in whatever order the
    // translation units run.
    static Registry registry;
    return registry;
}

}  // namespace

const ComponentClass& ComponentRegistry::Register(ComponentClass info) {
    Registry& registry = TheRegistry();
    if (auto it = registry.byType.find(info.type); it != registry.byType.end()) {
        ComponentClass& existing = *it->second;
        // An explicit registration after an implicit one (first use before static init reached the macro)
        // replaces the defaults; the name moves with it.
        if (existing.name != info.name) {
            // Checked before either map changes, so a refused rename leaves the old registration
            // intact.
            if (registry.byName.contains(info.name)) throw std::invalid_argument(DuplicateKeyMessage(info.name));
            registry.byName.erase(existing.name);
            registry.byName.emplace(info.name, &existing);
        }
        // Assigns into the same record, so references handed out earlier see the new order, flags
        // and factory.
        existing = std::move(info);
        return existing;
    }
    if (registry.byName.contains(info.name)) throw std::invalid_argument(DuplicateKeyMessage(info.name));
    auto& stored = registry.classes.emplace_back(std::make_unique<ComponentClass>(std::move(info)));
    registry.byType.emplace(stored->type, stored.get());
    registry.byName.emplace(stored->name, stored.get());
    return *stored;
}

const ComponentClass* ComponentRegistry::FindByName(std::string_view name) noexcept {
    Registry& registry = TheRegistry();
    auto it = registry.byName.find(std::string(name));
    return it == registry.byName.end() ? nullptr : it->second;
}

const ComponentClass* ComponentRegistry::Find(std::type_index type) noexcept {
    Registry& registry = TheRegistry();
    auto it = registry.byType.find(type);
    return it == registry.byType.end() ? nullptr : it->second;
}

}  // namespace Engine
