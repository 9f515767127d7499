/*
 * Finds the nearest collider along a ray and passes injected contacts to the handlers on an
 * object. A ray cast filters colliders by enabled state and layer, asks each remaining one for its
 * own hit and keeps the closest. The four inject functions differ only in the callback they
 * choose; they share one delivery routine that decides which components are called.
 */
#include "engine/physics/Physics.h"

#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Lifetime.h"
#include "engine/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"

namespace Engine {

namespace {

// Every enabled contact handler on the object, in component order; the list is taken before the first call so
// that a handler adding or removing components does not disturb the delivery.
void Deliver(GameObject& object, const std::function<void(IContactHandler&)>& call) {
    // Held as Refs because a handler may destroy a component that is still waiting in this list;
    // its Ref then reads null.
    std::vector<Ref<SceneComponent>> targets;
    for (SceneComponent* c : object.GetComponents<SceneComponent>())
        if (dynamic_cast<IContactHandler*>(c)) targets.emplace_back(c);
    for (const auto& ref : targets) {
        SceneComponent* c = ref.Get();
        // Checked right before each call, so a component that an earlier handler destroyed or
        // disabled is skipped.
        if (!c || !c->isActiveAndEnabled()) continue;
        // The cast cannot give null here, since only components that passed the same cast were
        // listed.
        detail::GuardedCall("a contact callback", [&] { call(*dynamic_cast<IContactHandler*>(c)); });
    }
}

}  // namespace

Transform* RaycastHit::transform() const {
    Collider* c = collider.Get();
    return c ? c->transform() : nullptr;
}

std::int32_t LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    // Built unsigned so that layer 31 can set the top bit. Layers 0 and 2 together give 1 | 4 = 5.
    std::uint32_t mask = 0;
    for (const std::string_view name : layerNames)
        if (const int layer = Layers::IndexOf(name); layer >= 0) mask |= 1u << layer;
    return static_cast<std::int32_t>(mask);
}

// A negative result means the name is unknown, which is how GetMask reads it.
int LayerMask::NameToLayer(std::string_view layerName) { return Layers::IndexOf(layerName); }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::int32_t layerMask) {
    // AllLayers (-1) turns into a mask with all 32 bits set.
    const std::uint32_t mask = static_cast<std::uint32_t>(layerMask);
    Collider* nearest = nullptr;
    ShapeHit best;
    // Queries run every frame (the aim line); one buffer per thread keeps them free of allocations.
    thread_local std::vector<Collider*> colliders;
    FindAll(colliders);
    for (Collider* collider : colliders) {
        const int layer = collider->gameObject()->layer;
        // The range test must come before the shift, because shifting a 32-bit value by a negative
        // count or by 32 and more is undefined. These cheap tests also spare filtered colliders
        // the shape test.
        if (!collider->enabled() || layer < 0 || layer > 31 || !(mask & (1u << layer))) continue;
        const auto found = collider->Raycast(ray, maxDistance);
        // The strict comparison lets the earlier collider win at equal distance. best is read only
        // once nearest is set.
        if (found && (!nearest || found->distance < best.distance)) {
            nearest = collider;
            best = *found;
        }
    }
    if (!nearest) return false;
    hit = RaycastHit{best.point, best.normal, best.distance, Ref<Collider>(nearest)};
    return true;
}

// Only self's object is notified. For both sides to hear of the contact, call this twice with the
// arguments swapped.
void Physics::InjectTrigger(ContactPhase phase, Collider& self, Collider& other) {
    Deliver(*self.gameObject(), [&](IContactHandler& h) {
        switch (phase) {
            case ContactPhase::Enter: h.OnTriggerEnter(other); break;
            case ContactPhase::Stay: h.OnTriggerStay(other); break;
            case ContactPhase::Exit: h.OnTriggerExit(other); break;
        }
    });
}

// The collision is handed on as given, so the caller fills in the other collider, point and normal
// from self's point of view.
void Physics::InjectCollision(ContactPhase phase, Collider& self, const Collision& collision) {
    Deliver(*self.gameObject(), [&](IContactHandler& h) {
        switch (phase) {
            case ContactPhase::Enter: h.OnCollisionEnter(collision); break;
            case ContactPhase::Stay: h.OnCollisionStay(collision); break;
            case ContactPhase::Exit: h.OnCollisionExit(collision); break;
        }
    });
}

// The 2D contacts go through the same handler interface, so one component can receive both kinds.
void Physics::InjectTrigger2D(ContactPhase phase, Collider2D& self, Collider2D& other) {
    Deliver(*self.gameObject(), [&](IContactHandler& h) {
        switch (phase) {
            case ContactPhase::Enter: h.OnTriggerEnter2D(other); break;
            case ContactPhase::Stay: h.OnTriggerStay2D(other); break;
            case ContactPhase::Exit: h.OnTriggerExit2D(other); break;
        }
    });
}

void Physics::InjectCollision2D(ContactPhase phase, Collider2D& self, const Collision2D& collision) {
    Deliver(*self.gameObject(), [&](IContactHandler& h) {
        switch (phase) {
            case ContactPhase::Enter: h.OnCollisionEnter2D(collision); break;
            case ContactPhase::Stay: h.OnCollisionStay2D(collision); break;
            case ContactPhase::Exit: h.OnCollisionExit2D(collision); break;
        }
    });
}

}  // namespace Engine
