/*
 * Lends out mask and border pairs from two pools and switches the tint and the swipe panel. A
 * highlight is a pair of pooled objects plus the canvas, so whoever takes one holds borrowed
 * objects until handing them back.
 */
#include "tutorial/HighlightUIComp.h"

#include "base/Errors.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"

namespace {

Engine::RectTransform& TakeInto(Tavro::Core::GameObjectPool* pool, const Engine::Ref<Engine::RectTransform>& parent,
                                const char* what) {
    if (!pool) throw NullReferenceError(std::string("HighlightUIComp::NewHighlight: no ") + what + " pool.");
    Engine::Transform* taken = pool->GetTransform(Engine::Vector3{}, Engine::Quaternion::identity);
    taken->SetParent(parent.Get(), false);
    return taken->gameObject()->rectTransform();
}

}  // namespace

void HighlightUIComp::ShowTint(bool show) const { tint->gameObject()->SetActive(show); }

void HighlightUIComp::ShowSwipeUI(bool show, const std::string& targetString) const {
    swipeUI->SetActive(show);
    // The label is found by position, so reordering the panel's children breaks this lookup.
    Engine::Transform* labelObject = swipeUI->transform()->GetChild(1);
    Engine::Text* label = labelObject->gameObject()->GetComponent<Engine::Text>();
    if (!label) throw NullReferenceError("HighlightUIComp::ShowSwipeUI: the second child has no Text.");
    label->text = targetString;
}

Highlight HighlightUIComp::NewHighlight() const {
    Engine::RectTransform& mask = TakeInto(maskPool.get(), maskContainer, "mask");
    Engine::RectTransform& border = TakeInto(borderPool.get(), borderContainer, "border");
    return {&mask, &border, canvas};
}

void HighlightUIComp::ReleaseHighlight(const Highlight& highlight) const {
    // Mask and border are checked separately, so a highlight with only one of them left still
    // returns that one to its own pool.
    if (highlight.maskRect && maskPool) maskPool->ReleaseGameObject(*highlight.maskRect->gameObject());
    if (highlight.borderRect && borderPool) borderPool->ReleaseGameObject(*highlight.borderRect->gameObject());
}
