#pragma once
// HighlightUIComp: the highlight canvas, a dark tint with windows (mask plus border) cut into it.

#include <memory>
#include <string>

#include "core/GameObjectPool.h"
#include "ecs/ComponentInfo.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tutorial/Highlight.h"

/// One per level world. The pools are made at binding (HighlightUISerialized) and shared by the copies of the
/// component; their objects belong to the scene. Every NewHighlight must be matched by one ReleaseHighlight.
struct HighlightUIComp : Tavro::Ecs::IComponent {
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::Image> tint;
    std::shared_ptr<Tavro::Core::GameObjectPool> maskPool;
    std::shared_ptr<Tavro::Core::GameObjectPool> borderPool;
    Engine::Ref<Engine::RectTransform> maskContainer;
    Engine::Ref<Engine::RectTransform> borderContainer;
    /// A swipe hint panel; its second child carries the rich-text label.
    Engine::Ref<Engine::GameObject> swipeUI;

    /// Shows or hides the tint's object; NullReferenceError without a tint.
    void ShowTint(bool show) const;
    /// Shows or hides `swipeUI` and writes `targetString` into the text of its second child.
    void ShowSwipeUI(bool show, const std::string& targetString) const;
    /// A mask from `maskPool` under `maskContainer` and a border from `borderPool` under `borderContainer`, both
    /// taken at the origin without rotation, active, keeping their local values when parented.
    /// NullReferenceError without pools (a component not made by binding).
    [[nodiscard]] Highlight NewHighlight() const;
    /// Returns the highlight's objects to their pools, which deactivate them.
    void ReleaseHighlight(const Highlight& highlight) const;

    ENGINE_REFLECT(HighlightUIComp, canvas, tint, maskContainer, borderContainer, swipeUI)
};
