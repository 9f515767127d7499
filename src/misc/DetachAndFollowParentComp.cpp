/*
 * Swaps a real transform parent for a recorded one at binding.
 */
#include "misc/DetachAndFollowParentComp.h"

namespace Tavro::Misc {

DetachAndFollowParentComp DetachAndFollowParentSerialized::GetComponent() {
    Engine::Transform* own = transform();
    DetachAndFollowParentComp value = component;
    // Read before SetParent below, which clears the parent and rewrites the local pose.
    value.parentTransform = own->parent();
    value.localPos = own->localPosition;
    value.localRot = own->localRotation;
    own->SetParent(nullptr, true);
    return value;
}

}  // namespace Tavro::Misc
