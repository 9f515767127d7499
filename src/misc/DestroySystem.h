#pragma once
// DestroySystem: the late-step destructions of entities that left the view, outlived their time or lost their
// partner.

#include <array>

#include "ecs/SystemBase.h"
#include "engine/math/Plane.h"

namespace Tavro::Misc {

class DestroySystem : public Ecs::SystemBase {
public:
    /// Three iterations, in this order, each playing back its destructions when it ends (so the next no longer
    /// sees what the previous destroyed):
    /// 1. view test (TransformComp + DestroyOutOfScreenComp): destroyed when the box of `boundSize` around the
    ///    world position lies wholly outside the main camera's view volume. Without a main camera nothing is
    ///    destroyed, and an entity whose transform is gone is skipped;
    /// 2. lifetime (DestroyLaterComp): destroyed when `lifeTime` <= 0, else the scaled frame time is subtracted;
    /// 3. partner (DestroyTogetherComp): destroyed when the partner is not alive. A partner destroyed in this pass
    ///    takes its dependants in the next frame's pass, so a chain of partners dies one link per frame.
    void LateUpdate();

    /// The view volume's planes, reused for every view test.
    std::array<Engine::Plane, 6> frustumPlaneBuffer{};
};

}  // namespace Tavro::Misc
