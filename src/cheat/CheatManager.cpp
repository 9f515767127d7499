/*
 * Turns registered objects into records in one process-wide list. The Add overloads wrap their
 * object in a TrackedObject and look up the table of its dynamic type; AddTracked then copies what
 * the table marks into a record. Nothing reports an object's death, so dead records stay in the
 * list until the next registration or read sweeps them out.
 */
#include "cheat/CheatManager.h"

#include <algorithm>

#include "ecs/SystemBase.h"
#include "ecs/World.h"
#include "engine/Application.h"
#include "engine/StartupHooks.h"

namespace Tavro::Cheat {
namespace {

// A function-local static is built on first use, so the start-up hook can reach the list whatever
// the order of static initialisation.
std::vector<CheatObject>& Scanned() {
    static std::vector<CheatObject> scannedObjects;
    return scannedObjects;
}

void DropDead() {
    std::erase_if(Scanned(), [](const CheatObject& record) { return !record.trackedObject.IsAlive(); });
}

}  // namespace

// [TrackedObject] -------------------------------------------------------------------------------------------------

TrackedObject TrackedObject::OfEngineObject(Engine::Object& object) {
    // dynamic_cast to void* gives the start of the complete object, which can differ from the
    // address of the Engine::Object base inside it.
    TrackedObject tracked(Kind::Engine, dynamic_cast<void*>(&object), typeid(object));
    tracked.engineObject_ = &object;
    return tracked;
}

TrackedObject TrackedObject::OfShared(std::weak_ptr<const void> owner, void* completeObject, std::type_index type) {
    TrackedObject tracked(Kind::Shared, completeObject, type);
    tracked.owner_ = std::move(owner);
    return tracked;
}

TrackedObject TrackedObject::OfWorld(Ecs::World& world, void* completeObject, std::type_index type) {
    TrackedObject tracked(Kind::World, completeObject, type);
    // An entity handle of the world knows when that world is gone; the entity itself is never used.
    tracked.worldWatch_ = Ecs::Entity(world, -1, -1);
    return tracked;
}

void* TrackedObject::Get() const noexcept {
    switch (kind_) {
        // The Ref only tells whether the object still lives; the address handed out is the one
        // stored at registration.
        case Kind::Engine: return engineObject_ ? object_ : nullptr;
        case Kind::Shared: return owner_.expired() ? nullptr : object_;
        case Kind::World: return worldWatch_.GetWorld() != nullptr ? object_ : nullptr;
    }
    return nullptr;
}

// [CheatManager] --------------------------------------------------------------------------------------------------

void CheatManager::Init() { Scanned().clear(); }

bool CheatManager::Enabled() { return Engine::Application::IsEditor(); }

void CheatManager::Add(Engine::Object& object, bool scanAll) {
    if (!Enabled()) return;
    AddTracked(TrackedObject::OfEngineObject(object), CheatClasses::Find(typeid(object)), scanAll);
}

void CheatManager::Add(Ecs::SystemBase& system, bool scanAll) {
    if (!Enabled()) return;
    AddTracked(TrackedObject::OfWorld(system.world(), dynamic_cast<void*>(&system), typeid(system)),
               CheatClasses::Find(typeid(system)), scanAll);
}

void CheatManager::AddTracked(TrackedObject tracked, const CheatClassInfo* table, bool scanAll) {
    // Sweeps before the table check, so even a call that records nothing removes dead records.
    DropDead();
    if (table == nullptr) return;
    CheatObject record{std::move(tracked), {}, {}, {}};
    for (const FieldInfo& field : table->fields) {
        // A bool field marked only as a trigger goes into triggers alone when scanAll is false,
        // and into both lists when it is true.
        if (scanAll || field.cheat) record.trackedFields.push_back(&field);
        if (field.trigger && field.IsBool()) record.triggers.push_back(Trigger{&field, field.trigger->shortCut, false});
    }
    for (const MethodInfo& method : table->methods) {
        // scanAll widens the fields only; an unmarked method is never recorded.
        if (!method.cheat) continue;
        Method recorded{&method, method.cheat->shortCut, &method.parameters, {}};
        // Values are pushed in parameter order, so parameterValues[i] belongs to parameters[i].
        for (const ParameterInfo& parameter : method.parameters)
            recorded.parameterValues.push_back(parameter.defaultValue.value_or(parameter.defaultMade));
        record.trackedMethods.push_back(std::move(recorded));
    }
    if (record.trackedFields.empty() && record.trackedMethods.empty() && record.triggers.empty()) return;
    Scanned().push_back(std::move(record));
}

const std::vector<CheatObject>& CheatManager::ScannedObjects() {
    DropDead();
    return Scanned();
}

// Init empties the list, so anything registered before this hook runs is lost.
ENGINE_STARTUP_HOOK(Engine::StartupStage::Earliest, 0, &CheatManager::Init);

}  // namespace Tavro::Cheat
