/*
 * Fills in what the author left out of a popup or its animation by searching the object and its
 * children, then hands the finished component over.
 */
#include "ui/PopupSerialized.h"

#include "bridge/HelperExtensions.h"

namespace Tavro::UI {

PopupComp PopupSerialized::GetComponent() {
    // The lookups fill a copy, so the authored component keeps its empty references.
    PopupComp value = component;
    if (!value.canvas) value.canvas = GetComponentInChildren<Engine::Canvas>(true);
    if (!value.graphicRaycaster) value.graphicRaycaster = GetComponentInChildren<Engine::UIRaycaster>(true);
    // Without authored objects, the entity list already in the component stays.
    if (!closeButtonEntityList.empty()) value.closeButtonEntityList = EcsOrvex::TavToEntityArray(closeButtonEntityList);
    return value;
}

PopupAnimationComp PopupAnimationSerialized::GetComponent() {
    PopupAnimationComp value = component;
    if (!value.animator) value.animator = GetComponentInChildren<Engine::Animator>(true);
    if (value.animator && !value.revealAnimation.empty()) value.animator->Play(value.revealAnimation);
    return value;
}

}  // namespace Tavro::UI
