/*
 * Lets other code react to physics contacts by subscribing to an event. The engine calls the one
 * contact method that a relay class overrides, that method hands its argument to Relay, and Relay
 * raises the public listener event. The relay classes differ only in the overridden method and the
 * argument type; the base template holds the shared behaviour.
 */
#pragma once
// The physics relays: one component per contact callback of the engine, each re-raising it as a subscribable event.

#include "base/Event.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneComponent.h"
#include "engine/physics/Physics.h"

namespace Tavro::Core {

/// Raises `listener` with the contact argument when the engine reports the contact to this object and the event
/// has subscribers. The argument is borrowed for the call.
template <class Arg>
class ContactRelay : public Engine::SceneComponent, public Engine::IContactHandler {
public:
    // One event per component instance, so a subscriber hears only the contacts reported to that
    // component.
    Event<Arg> listener;

protected:
    // Arg is itself a reference type in the classes below, so passing it by value here copies no
    // collider or collision.
    void Relay(Arg argument) {
        if (!listener.IsEmpty()) listener.Raise(argument);
    }
};

// Trigger relays pass a non-const collider, so a subscriber can call its non-const methods.
class TriggerEnterMono : public ContactRelay<Engine::Collider&> {
public:
    void OnTriggerEnter(Engine::Collider& other) override { Relay(other); }
};
class TriggerExitMono : public ContactRelay<Engine::Collider&> {
public:
    void OnTriggerExit(Engine::Collider& other) override { Relay(other); }
};
// Passes on each stay callback as it comes, with no filtering or counting, so subscribers run as
// often as the engine calls.
class TriggerStayMono : public ContactRelay<Engine::Collider&> {
public:
    void OnTriggerStay(Engine::Collider& other) override { Relay(other); }
};
// Collision relays pass a const reference: subscribers can read the collision but not change it
// through the argument.
class CollisionEnter : public ContactRelay<const Engine::Collision&> {
public:
    void OnCollisionEnter(const Engine::Collision& collision) override { Relay(collision); }
};
class CollisionStay : public ContactRelay<const Engine::Collision&> {
public:
    void OnCollisionStay(const Engine::Collision& collision) override { Relay(collision); }
};
class CollisionExit : public ContactRelay<const Engine::Collision&> {
public:
    void OnCollisionExit(const Engine::Collision& collision) override { Relay(collision); }
};
// The 2D relays override separate methods with their own argument types, so a 3D relay does not
// answer 2D callbacks, nor the reverse.
class TriggerEnterMono2D : public ContactRelay<Engine::Collider2D&> {
public:
    void OnTriggerEnter2D(Engine::Collider2D& other) override { Relay(other); }
};
class TriggerExitMono2D : public ContactRelay<Engine::Collider2D&> {
public:
    void OnTriggerExit2D(Engine::Collider2D& other) override { Relay(other); }
};
class TriggerStayMono2D : public ContactRelay<Engine::Collider2D&> {
public:
    void OnTriggerStay2D(Engine::Collider2D& other) override { Relay(other); }
};
class CollisionEnter2D : public ContactRelay<const Engine::Collision2D&> {
public:
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override { Relay(collision); }
};
class CollisionStay2D : public ContactRelay<const Engine::Collision2D&> {
public:
    void OnCollisionStay2D(const Engine::Collision2D& collision) override { Relay(collision); }
};
class CollisionExit2D : public ContactRelay<const Engine::Collision2D&> {
public:
    void OnCollisionExit2D(const Engine::Collision2D& collision) override { Relay(collision); }
};

}  // namespace Tavro::Core

// Registered outside the namespace, hence the full names. Each of the twelve relays has its own
// entry with the same last two arguments; a relay class added above follows the same pattern.
ENGINE_COMPONENT(Tavro::Core::TriggerEnterMono, "TriggerEnterMono", 0, Engine::ComponentFlags::Single);
ENGINE_COMPONENT(Tavro::Core::TriggerExitMono, "TriggerExitMono", 0, Engine::ComponentFlags::Single);
ENGINE_COMPONENT(Tavro::Core::TriggerStayMono, "TriggerStayMono", 0, Engine::ComponentFlags::Single);
ENGINE_COMPONENT(Tavro::Core::CollisionEnter, "CollisionEnter", 0, Engine::ComponentFlags::Single);
ENGINE_COMPONENT(Tavro::Core::CollisionStay, "CollisionStay", 0, Engine::ComponentFlags::Single);
ENGINE_COMPONENT(Tavro::Core::CollisionExit, "CollisionExit", 0, Engine::ComponentFlags::Single);
ENGINE_COMPONENT(Tavro::Core::TriggerEnterMono2D, "TriggerEnterMono2D", 0, Engine::ComponentFlags::Single);
ENGINE_COMPONENT(Tavro::Core::TriggerExitMono2D, "TriggerExitMono2D", 0, Engine::ComponentFlags::Single);
ENGINE_COMPONENT(Tavro::Core::TriggerStayMono2D, "TriggerStayMono2D", 0, Engine::ComponentFlags::Single);
ENGINE_COMPONENT(Tavro::Core::CollisionEnter2D, "CollisionEnter2D", 0, Engine::ComponentFlags::Single);
ENGINE_COMPONENT(Tavro::Core::CollisionStay2D, "CollisionStay2D", 0, Engine::ComponentFlags::Single);
ENGINE_COMPONENT(Tavro::Core::CollisionExit2D, "CollisionExit2D", 0, Engine::ComponentFlags::Single);
