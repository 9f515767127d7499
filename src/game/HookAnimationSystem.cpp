/*
 * Adds up frame time and replays the idle state on each hook's animator about every five seconds
 * without touch.
 */
#include "game/HookAnimationSystem.h"

#include "engine/Time.h"
#include "game/AnimC.h"
#include "game/HookComp.h"
#include "input/FingerInput.h"
#include "misc/AnimatorComp.h"

namespace Game {

void HookAnimationSystem::Update() {
    // The delta is still added below, so a held finger keeps the sum at one frame's time.
    if (Tavro::Input::FingerInput::Default().down) idleTime = 0.0f;
    idleTime += Engine::Time::Delta();
    if (idleTime <= idleTimeDuration) return;
    idleTime = 0.0f;
    Q().For([](HookComp&, Tavro::Misc::AnimatorComp& animatorComp) {
        if (Engine::Animator* animator = animatorComp.animator.Get())
            animator->Play(AnimC::StateHash::Base_Layer_ArrowIdle);
    });
}

}  // namespace Game
