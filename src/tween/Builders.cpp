// The step builders: each reads its start from the runner's setup state before appending.

#include <memory>
#include <utility>

#include "base/Errors.h"
#include "tween/JumpInterpolation.h"
#include "tween/JumpInterpolationExtension.h"
#include "tween/PositionInterpolation.h"
#include "tween/PositionInterpolationExtensions.h"
#include "tween/ScaleInterpolation.h"
#include "tween/ScaleInterpolationExtension.h"
#include "tween/TweenRunner.h"

namespace Tavro::Tween {

// The start is the setup state's position, where the steps appended so far end, not the
// transform's current one. After a linear MoveTo (1, 0, 0), a MoveTo (1, 2, 0) runs from (1, 0,
// 0).
TweenRunner& MoveTo(TweenRunner& runner, float duration, Engine::Vector3 pos, Easing::EasingFunction easing) {
    // GetEasingFunction returns such an empty function for an out-of-range number; throwing before
    // the append leaves the chain as it was.
    if (!easing) throw NullReferenceError("MoveTo: the easing function is empty.");
    runner.AddInterpolation(
        duration, std::make_shared<PositionInterpolation>(runner.tweenSetupState.pos, pos, std::move(easing)));
    return runner;
}

TweenRunner& ScaleTo(TweenRunner& runner, float duration, Engine::Vector3 targetScale,
                     Easing::EasingFunction easing) {
    if (!easing) throw NullReferenceError("ScaleTo: the easing function is empty.");
    runner.AddInterpolation(duration, std::make_shared<ScaleInterpolation>(runner.tweenSetupState.scale, targetScale,
                                                                           std::move(easing)));
    return runner;
}

TweenRunner& Jump(TweenRunner& runner, float duration, Engine::Vector3 jumpMovement) {
    const Engine::Vector3 at = runner.tweenSetupState.pos;
    // Start and end are the same point, so only the hop moves it: from (3, 0, 0) with jumpMovement
    // (0, 2, 0) it reaches (3, 2, 0) at half time and lands back.
    runner.AddInterpolation(duration, std::make_shared<JumpInterpolation>(at, at, jumpMovement));
    return runner;
}

}  // namespace Tavro::Tween
