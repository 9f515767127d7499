/*
 * Hands out copies of the authored components, the card with its own rect transform (null on a
 * plain transform), the panel without slots.
 */
#include "game/ObjectiveComponents.h"

namespace Game {

ObjectiveCardComp ObjectiveCardSerialized::GetComponent() {
    ObjectiveCardComp value = component;
    value.rectTransform = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(transform()));
    return value;
}

ObjectiveUIComp ObjectiveUISerialized::GetComponent() {
    ObjectiveUIComp value = component;
    value.cardReferences.clear();
    return value;
}

}  // namespace Game
