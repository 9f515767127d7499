#pragma once
// Rebuilds the line on its own object every frame.

#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/SceneComponent.h"
#include "pipemesh/LineRenderer3D.h"

namespace Tavro::LineRenderer3D {

/// Finds the LineRenderer3D of its object when it wakes and calls UpdateMesh on it in every Update. Without one
/// on the object, every Update throws NullReferenceError (an authoring error the engine logs).
class AutoUpdateMono : public Engine::SceneComponent {
public:
    Engine::Ref<LineRenderer3D> lineRenderer;

    void Awake() override;
    void Update() override;
};

}  // namespace Tavro::LineRenderer3D

ENGINE_COMPONENT(Tavro::LineRenderer3D::AutoUpdateMono, "AutoUpdateMono");
