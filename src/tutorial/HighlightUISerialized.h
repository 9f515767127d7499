#pragma once
// Authoring form of the highlight canvas.

#include "bridge/SerializedComponent.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "tutorial/HighlightUIComp.h"

/// Chooses the mask shape and makes the two pools at binding.
class HighlightUISerialized : public Tavro::EcsOrvex::SerializedComponent<HighlightUIComp> {
public:
    Engine::Ref<Engine::GameObject> circleMaskInsidePrefab;
    Engine::Ref<Engine::GameObject> circleMaskOutsidePrefab;
    Engine::Ref<Engine::GameObject> rectMaskInsidePrefab;
    Engine::Ref<Engine::GameObject> rectMaskOutsidePrefab;
    /// Rectangular windows when true, circular when false.
    bool rectMask = true;

    /// The authored fields with a mask pool of the shape's inside template and a border pool of its outside
    /// template (2 objects made in advance, room for 2 each); hides the tint's object and `swipeUI`.
    /// NullReferenceError when the chosen shape's templates are missing.
    HighlightUIComp GetComponent() override;

    TAVRO_SERIALIZED(HighlightUISerialized, circleMaskInsidePrefab, circleMaskOutsidePrefab, rectMaskInsidePrefab,
                     rectMaskOutsidePrefab, rectMask)
};
