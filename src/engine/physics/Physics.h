#pragma once
// Ray casts against the scene's colliders, layer masks, and the delivery of injected contacts.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/Ref.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"

namespace Engine {

class Transform;

/// What a ray cast found. collider is a Ref: it reads null once the collider is destroyed.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Ref<Collider> collider;

    [[nodiscard]] Transform* transform() const;
};

struct Collision {
    /// The other collider of the contact.
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    Vector3 relativeVelocity;
};

struct Collision2D {
    Ref<Collider2D> collider;
    Vector3 point;
    Vector3 normal;
    Vector3 relativeVelocity;
};

/// Implemented by scene components that want the contacts of the colliders on their object. Every call defaults
/// to nothing. The references are borrowed for the call.
class IContactHandler {
public:
    virtual ~IContactHandler() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

enum class ContactPhase { Enter, Stay, Exit };

/// Layer masks: bit i stands for layer i.
class LayerMask {
public:
    /// The mask of the named layers; unknown names add nothing.
    [[nodiscard]] static std::int32_t GetMask(std::initializer_list<std::string_view> layerNames);
    /// Layers::IndexOf.
    [[nodiscard]] static int NameToLayer(std::string_view layerName);
};

/// Queries over the colliders of active objects. Main thread only.
class Physics {
public:
    static constexpr std::int32_t AllLayers = -1;
    /// Every layer but "Ignore Raycast" (layer 2).
    static constexpr std::int32_t DefaultRaycastLayers = ~(1 << 2);

    /// The nearest hit within maxDistance among enabled colliders on active objects whose layer is in layerMask,
    /// with the transforms as they are now. A collider that contains the ray's origin is not hit. Triggers are
    /// hit like solid colliders. Ties keep hierarchy order. False (hit untouched) when nothing is hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Math::Infinity,
                        std::int32_t layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance, std::int32_t layerMask, RaycastHit& hit) {
        return Raycast(ray, hit, maxDistance, layerMask);
    }

    /// Delivers a trigger contact of `self` with `other` to every enabled IContactHandler on self's object.
    /// Each call is guarded: a throwing handler is logged and the others still run.
    static void InjectTrigger(ContactPhase phase, Collider& self, Collider& other);
    static void InjectCollision(ContactPhase phase, Collider& self, const Collision& collision);
    static void InjectTrigger2D(ContactPhase phase, Collider2D& self, Collider2D& other);
    static void InjectCollision2D(ContactPhase phase, Collider2D& self, const Collision2D& collision);
};

}  // namespace Engine
