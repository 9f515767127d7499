#pragma once
// Forward declarations of the physics layer.

namespace Engine {
struct ShapeHit;
struct RaycastHit;
struct Collision;
struct Collision2D;
class Collider;
class BoxCollider;
class SphereCollider;
class CapsuleCollider;
class MeshCollider;
class Collider2D;
class BoxCollider2D;
class CircleCollider2D;
class RigidBody;
class RigidBody2D;
class IContactHandler;
class LayerMask;
class Physics;
}  // namespace Engine
