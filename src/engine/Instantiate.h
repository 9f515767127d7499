#pragma once
// Instantiate: deep copies of templates and scene objects.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class GameObject;
class Transform;

/// Copies `original` and its whole subtree: names, activity, layers, tags, local poses and the authored field
/// values of every component (each class's copy: its assignment operator). References inside the copied
/// hierarchy are remapped to the copies; references to anything else are kept. The copy is a root of the active
/// scene (or the last child of `parent`, keeping its local pose). When the copy is active, its Awake and
/// OnEnable calls run inside this call, by execution order; an inactive original gives an inactive copy that
/// wakes on first activation. Returns the copy's root (borrowed, owned by the scene), or null for null.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
/// As above with the root placed at a world pose before any Awake runs.
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

}  // namespace Engine
