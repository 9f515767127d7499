/*
 * Plays the opening slide and holds back play until it ends. Awake sets the Start state, moves the
 * hook and the aim point back, and starts one StartRoutine for each. The routines run
 * independently: the first to finish switches Start to Game, and the other then finds the state
 * changed and leaves it alone. At least one of them must run for this system to leave Start.
 */
#include "game/GameStartSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bridge/TransformComp.h"
#include "ecs/Filter.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "game/HookComp.h"
#include "game/LevelState.h"
#include "misc/EntityCoroutineExtensions.h"
#include "tween/Easing.h"

namespace Game {

using Engine::Vector3;
using Tavro::EcsOrvex::TransformComp;

void GameStartSystem::Awake() {
    float pitch = 0.0f;
    if (const Engine::Camera* camera = Engine::Camera::Main()) pitch = camera->transform()->eulerAngles().x;
    const float radians = pitch * std::numbers::pi_v<float> / 180.0f;
    // The camera's up direction for a pure x rotation: pitch 0 gives (0, 1, 0) and pitch 90 gives
    // about (0, 0, -1), where the slide starts 3 units further along +z.
    const Vector3 up{0.0f, std::cos(radians), -std::sin(radians)};

    if (const auto levelState = GetInjection<LevelState>()) levelState->state = LevelState::GameState::Start;

    const auto slide = [&](const auto handle) {
        if (!handle.IsValid()) return;
        Engine::Ref<Engine::Transform> transform = handle.ref2().transform;
        if (!transform) return;
        const Vector3 end = transform->localPosition;
        const Vector3 start = end - up * kSlideDistance;
        // Applied at once, so the object already stands at its start before the routine takes
        // over.
        transform->localPosition = start;
        (void)Tavro::Misc::EntityCoroutineExtensions::StartCoroutine(*this, StartRoutine(transform, start, end));
    };
    slide(Q().Singleton<HookComp, TransformComp>());
    slide(Q().Singleton<HookInputFollowComp, TransformComp>());
}

Engine::Enumerator GameStartSystem::StartRoutine(Engine::Ref<Engine::Transform> transform, Vector3 startLocalPos,
                                                 Vector3 endLocalPos) {
    float elapsed = 0.0f;
    while (elapsed < 1.0f) {
        elapsed += Engine::Time::Delta();
        // The last step usually overshoots, for example 0.98 + 0.05 = 1.03, so the time is capped
        // at 1 before easing.
        const float s = std::clamp(Tavro::Tween::Easing::SmoothStop2(std::min(elapsed, 1.0f)), 0.0f, 1.0f);
        // Checked on every step because the object can be destroyed while the routine is suspended
        // between frames.
        if (transform) transform->localPosition = startLocalPos + (endLocalPos - startLocalPos) * s;
        co_yield Engine::Yield::Frame;
    }
    if (transform) transform->localPosition = endLocalPos;
    co_yield Engine::Yield::Frame;
    // A level that ended during the slide-in (no moves, a start combo) keeps its result.
    const auto levelState = GetInjection<LevelState>();
    if (levelState && levelState->state == LevelState::GameState::Start)
        levelState->state = LevelState::GameState::Game;
}

}  // namespace Game
