#pragma once
// The cheat registry: objects whose fields, cheat methods and triggers a developer tool can reach.

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "cheat/CheatClass.h"
#include "cheat/CheatObject.h"

namespace Tavro::Ecs {
class SystemBase;
class World;
}  // namespace Tavro::Ecs

namespace Tavro::Cheat {

/// Records registered objects, in the development mode only (elsewhere Add does nothing). The members of an
/// object come from the table of its dynamic type (CheatClass.h); an object whose type has no table, or whose
/// table offers nothing to record, is not recorded. Records refer to their objects weakly and are dropped once
/// the object is gone: an engine object when it is destroyed, a shared object when its last owner lets go, a
/// system or any world-bound object when its world is destroyed (so a system manager must not outlive its
/// world's teardown by more than the same destructor). An object registered twice is recorded twice.
/// Main thread only.
class CheatManager {
public:
    /// Empties the list. An earliest start-up hook.
    static void Init();

    /// Records the object's marked fields (every field when `scanAll`), its marked methods with their
    /// parameter values, and its bool fields marked as triggers.
    static void Add(Engine::Object& object, bool scanAll);
    /// A system: recorded until its world is destroyed.
    static void Add(Ecs::SystemBase& system, bool scanAll);
    /// A shared object (a world's injection, for example): recorded while any owner keeps it.
    template <class T>
    static void Add(const std::shared_ptr<T>& object, bool scanAll) {
        if (!object || !Enabled()) return;
        const std::type_index type = DynamicType(*object);
        AddTracked(TrackedObject::OfShared(object, CompleteObject(object.get()), type),
                   CheatClasses::FindOrReflect<T>(type), scanAll);
    }
    /// Any object that lives as long as `world`: recorded until the world is destroyed.
    template <class T>
    static void Add(T& object, Ecs::World& world, bool scanAll) {
        if (!Enabled()) return;
        const std::type_index type = DynamicType(object);
        AddTracked(TrackedObject::OfWorld(world, CompleteObject(&object), type),
                   CheatClasses::FindOrReflect<T>(type), scanAll);
    }

    /// The records whose objects are still alive, in registration order (records of objects that are gone are
    /// dropped first). Valid until the next Init or Add.
    [[nodiscard]] static const std::vector<CheatObject>& ScannedObjects();

private:
    [[nodiscard]] static bool Enabled();
    static void AddTracked(TrackedObject tracked, const CheatClassInfo* table, bool scanAll);

    template <class T>
    static std::type_index DynamicType(const T& object) {
        return typeid(object);
    }
    template <class T>
    static void* CompleteObject(T* object) {
        if constexpr (std::is_polymorphic_v<T>) {
            return const_cast<void*>(dynamic_cast<const void*>(object));
        } else {
            return const_cast<void*>(static_cast<const void*>(object));
        }
    }
};

}  // namespace Tavro::Cheat
