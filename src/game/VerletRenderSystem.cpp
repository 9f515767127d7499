/*
 * Moves rope points one way, from world-space simulation data into the local path of a tube mesh;
 * the simulation data is only read.
 */
#include "game/VerletRenderSystem.h"

#include "bridge/TransformComp.h"
#include "game/VerletComponents.h"

namespace Game {

void VerletRenderSystem::Update() {
    Q().For([](VerletPhysicsComp& physics, VerletRendererComp& renderer, Tavro::EcsOrvex::TransformComp& transform) {
        auto* line = renderer.lineRenderer3D.Get();
        const Engine::Transform* t = transform.transform.Get();
        // A rope with no renderer or transform is skipped; the others still update.
        if (line == nullptr || t == nullptr) return;
        auto& positions = line->pathData.positions;
        positions.clear();
        // Bounded by the item count rather than the storage size, so unused capacity never reaches
        // the mesh.
        for (int i = 0; i < physics.positionsNow.numberOfItems; ++i)
            positions.push_back(t->InverseTransformPoint(physics.positionsNow.items[static_cast<std::size_t>(i)]));
        line->UpdateMesh();
    });
}

std::vector<Engine::Vector3> VerletRenderSystemExtensions::ToArray(
    const Tavro::Core::DynamicArray<Engine::Vector3>& array) {
    return {array.items.begin(), array.items.begin() + array.numberOfItems};
}

}  // namespace Game
