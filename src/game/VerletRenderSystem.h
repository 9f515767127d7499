#pragma once
// VerletRenderSystem: copies the rope's points into its tube renderer every frame.

#include <vector>

#include "core/DynamicArray.h"
#include "ecs/SystemBase.h"
#include "engine/math/Vector3.h"

namespace Game {

class VerletRenderSystem : public Tavro::Ecs::SystemBase {
public:
    /// Refills each rope's tube with its current points in the rope entity's local space and rebuilds the mesh.
    /// The point list is cleared and refilled in place.
    void Update();
};

namespace VerletRenderSystemExtensions {
/// A new array of the counted items, in order.
[[nodiscard]] std::vector<Engine::Vector3> ToArray(const Tavro::Core::DynamicArray<Engine::Vector3>& array);
}  // namespace VerletRenderSystemExtensions

}  // namespace Game
