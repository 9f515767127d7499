#pragma once
// ParentSystem: detached objects follow the recorded pose of their former parent.

#include "ecs/SystemBase.h"

namespace Tavro::Misc {

class ParentSystem : public Ecs::SystemBase {
public:
    /// For every entity with DetachAndFollowParentComp and TransformComp: while the parent exists, the world pose
    /// becomes the parent's pose of `localPos`/`localRot`; once it is gone, either the component is removed (the
    /// object stays where it is) or, with `destroyIfParentIsNull`, the delay timer counts the scaled frame time
    /// and the entity is destroyed on the first update after the delay was reached.
    void Update();
};

}  // namespace Tavro::Misc
