#pragma once
// A registered object's record: a weak reference to it and what it offers.

#include <memory>
#include <typeindex>
#include <vector>

#include "cheat/CheatClass.h"
#include "cheat/Method.h"
#include "cheat/Trigger.h"
#include "ecs/Entity.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace Tavro::Cheat {

/// A weak reference to a registered object: an engine object (by its Ref), a shared object (by a weak_ptr), or
/// an object that lives as long as an entity world. Never owns what it refers to.
class TrackedObject {
public:
    [[nodiscard]] static TrackedObject OfEngineObject(Engine::Object& object);
    [[nodiscard]] static TrackedObject OfShared(std::weak_ptr<const void> owner, void* completeObject,
                                                std::type_index type);
    [[nodiscard]] static TrackedObject OfWorld(Ecs::World& world, void* completeObject, std::type_index type);

    /// The complete object, or null once it is gone. Borrowed: valid for the current call.
    [[nodiscard]] void* Get() const noexcept;
    [[nodiscard]] bool IsAlive() const noexcept { return Get() != nullptr; }
    /// The object's dynamic type.
    [[nodiscard]] std::type_index Type() const noexcept { return type_; }

private:
    enum class Kind { Engine, Shared, World };
    TrackedObject(Kind kind, void* object, std::type_index type) : kind_(kind), object_(object), type_(type) {}

    Kind kind_;
    void* object_;
    std::type_index type_;
    Engine::Ref<Engine::Object> engineObject_;
    std::weak_ptr<const void> owner_;
    /// A handle that reads as having no world once the world is destroyed.
    Ecs::Entity worldWatch_;
};

/// What CheatManager::Add recorded of one object. Field descriptors live for the whole process.
struct CheatObject {
    TrackedObject trackedObject;
    std::vector<const FieldInfo*> trackedFields;
    std::vector<Method> trackedMethods;
    std::vector<Trigger> triggers;
};

}  // namespace Tavro::Cheat
