/*
 * Fills an empty animator reference from the object's own hierarchy and keeps one already set.
 */
#include "misc/AnimatorComp.h"

#include "engine/GameObject.h"

namespace Tavro::Misc {

void AnimatorSerialized::CH_Reset() {
    if (!component.animator) component.animator = gameObject()->GetComponentInChildren<Engine::Animator>(true);
}

}  // namespace Tavro::Misc
