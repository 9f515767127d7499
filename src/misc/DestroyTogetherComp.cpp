/*
 * Resolves the authored scene reference to the entity that DestroySystem watches.
 */
#include "misc/DestroyTogetherComp.h"

namespace Tavro::Misc {

DestroyTogetherComp DestroyTogetherSerialized::GetComponent() {
    component.entity = entity->entity;
    return component;
}

}  // namespace Tavro::Misc
