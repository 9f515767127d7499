/*
 * Recomputes the tag number from the name at each call, replacing any authored number.
 */
#include "bridge/TagSerialized.h"

#include "ecs/Tag.h"

namespace Tavro::EcsOrvex {

Ecs::TagComp TagSerialized::GetComponent() {
    component.tagHash = Ecs::Tag::Hash(tagName);
    return component;
}

}  // namespace Tavro::EcsOrvex
