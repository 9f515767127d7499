#pragma once
// 2D colliders and rigid bodies: data only. Nothing queries or simulates them; contacts are injected by tests.

#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Collider2D : public SceneComponent {
public:
    bool isTrigger = false;
    Vector2 offset;
    ENGINE_REFLECT(Collider2D, isTrigger, offset)
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size = Vector2::one;
    ENGINE_REFLECT(BoxCollider2D, size)
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    ENGINE_REFLECT(CircleCollider2D, radius)
};

/// A 3D rigid body's settings and state as plain data: nothing moves it.
class RigidBody : public SceneComponent {
public:
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    Vector3 velocity;
    Vector3 angularVelocity;
    ENGINE_REFLECT(RigidBody, mass, drag, angularDrag, useGravity, isKinematic, velocity, angularVelocity)
};

class RigidBody2D : public SceneComponent {
public:
    float mass = 1.0f;
    float gravityScale = 1.0f;
    bool isKinematic = false;
    Vector2 velocity;
    float angularVelocity = 0.0f;
    ENGINE_REFLECT(RigidBody2D, mass, gravityScale, isKinematic, velocity, angularVelocity)
};

}  // namespace Engine

// Registered in the header: every file that includes it registers the class, so scene files can name it even
// when the static library would otherwise drop the object file that defines it.
ENGINE_COMPONENT(Engine::BoxCollider2D, "BoxCollider2D");
ENGINE_COMPONENT(Engine::CircleCollider2D, "CircleCollider2D");
ENGINE_COMPONENT(Engine::RigidBody, "RigidBody");
ENGINE_COMPONENT(Engine::RigidBody2D, "RigidBody2D");
