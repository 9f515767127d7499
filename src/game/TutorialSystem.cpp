/*
 * Runs a two-tap tutorial as a coroutine that Awake creates and Update advances once per call.
 * Each tap is preceded by a second in which all input is discarded, and is then handled by a
 * TapTutorialUp that lives inside the coroutine until its tap is done. TapOnCell decides whether a
 * release counts, and asks ShotAcceptedNow so that the tutorial does not move on after a tap that
 * the game would ignore. An optional highlight follows the current target.
 */
#include "game/TutorialSystem.h"

#include <optional>

#include "base/Errors.h"
#include "bridge/TransformComp.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "game/GameGridComp.h"
#include "game/GridFallStatusComp.h"
#include "game/HookComp.h"
#include "game/LevelState.h"
#include "game/MoveCountSystem.h"
#include "game/ShotComponents.h"
#include "game/TapTutorialUp.h"
#include "game/grid/GridComp.h"
#include "input/FingerInput.h"
#include "tutorial/HighlightUIComp.h"
#include "tutorial/TutorialHandComp.h"
#include "tutorial/TutorialUtils.h"
#include "tween/TweenComp.h"

namespace Game {

using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;
using Tavro::Input::FingerInput;
using Tavro::Tutorial::TutorialHandComp;
using Tavro::Tutorial::TutorialUtils;

namespace {

constexpr float kBlockSeconds = 1.0f;
constexpr float kMinDistanceCm = 0.25f;
constexpr float kUpDuration = 0.25f;
constexpr float kHoverDuration = 0.25f;
constexpr float kFirstNudgeX = 0.05f;
constexpr float kSecondNudgeX = -0.05f;
// A world position used to park the highlight between the taps, so one highlight serves both.
const Vector3 kOffScreen{-100.0f, -100.0f, 0.0f};

Vector2 ScreenPointOf(Vector3 world) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) throw NullReferenceError("TutorialSystem: the level has no main camera.");
    const Vector3 screen = camera->WorldToScreen(world);
    return {screen.x, screen.y};
}

// Falls back to the origin when the tagged entity, its component or its transform is missing.
Vector3 PositionOfTag(Tavro::Ecs::World& world, const char* tag) {
    const Tavro::Ecs::Entity entity = TutorialUtils::GetEntityWithTag(world, tag);
    if (entity.IsNull() || !entity.HasComponent<Tavro::EcsOrvex::TransformComp>()) return {};
    const Engine::Transform* transform = entity.GetComponent<Tavro::EcsOrvex::TransformComp>().transform.Get();
    return transform ? transform->position() : Vector3{};
}

void PlaceHighlight(const std::optional<HighlightUIComp>& canvas, const std::optional<Highlight>& highlight,
                    Vector3 center, Vector3 size) {
    if (!canvas || !highlight) return;
    highlight->SetPosSize(highlight->WorldToScreenPosSize(center, size, true));
}

void ShowTint(const std::optional<HighlightUIComp>& canvas, bool show) {
    if (canvas && canvas->tint) canvas->ShowTint(show);
}

}  // namespace

void TutorialSystem::Awake() { tutorialRoutine = std::make_unique<Tavro::Core::Routine>(TutorialRoutine()); }

void TutorialSystem::Update() {
    // A finished routine is kept but not advanced again.
    if (!tutorialRoutine || tutorialRoutine->done) return;
    tutorialRoutine->Update();
}

// Every check here must hold in the frame of the release; a refused tap leaves the step waiting
// for another one.
bool TutorialSystem::ShotAcceptedNow() {
    const auto levelState = GetInjection<LevelState>();
    if (levelState == nullptr || levelState->state != LevelState::GameState::Game) return false;
    if (!Q().Include<ReleaseHookComp>().IsEmpty() || !Q().Include<MoveHookComp>().IsEmpty()) return false;
    // The game input fires only hooks that are neither travelling nor tweening (the slide-in, a shake).
    if (Q().Include<HookComp>().Exclude<MoveHookComp, Tavro::Tween::TweenComp>().IsEmpty()) return false;
    // Starts as false, so a level without a fall status refuses the shot.
    bool fallFinished = false;
    Q().For([&](Tavro::Grid::GridFallStatusComp& status, GameGridComp&) { fallFinished = status.isFallingFinished; });
    if (!fallFinished) return false;
    int moveCount = 0;
    Q().For([&](MoveCountComp& moves) { moveCount = moves.moveCount; });
    bool loaded = false;
    Q().For([&](HookComp& hook) { loaded = hook.carryingEntities != nullptr && !hook.carryingEntities->empty(); });
    // Spent moves do not block a loaded hook: with 0 moves left and 2 cubes carried the shot is
    // still allowed, so they can be put back.
    if (moveCount <= 0 && !loaded) return false;
    return Q().Include<DestroyNotFinishedComp>().IsEmpty();
}

// Called by TapTutorialUp before it moves the finger to the target, so this sees where the finger
// was really lifted. Without a grid the optional stays empty and equals no cell.
bool TutorialSystem::TapOnCell(Vector2Int cell) {
    std::optional<Vector2Int> under;
    const Vector3 point = FingerInput::Default().HitZ(0.0f);
    Q().For([&](Tavro::Grid::GridComp& grid, GameGridComp&) { under = grid.WorldPosToGridPos(point); });
    return under == cell && ShotAcceptedNow();
}

Engine::Enumerator TutorialSystem::TutorialRoutine() {
    Tavro::Ecs::World& level = world();
    // A level without a tutorial hand ends the routine here, before any input is blocked.
    if (Q().Include<TutorialHandComp>().IsEmpty()) co_return;

    TutorialUtils::HideHand(level);
    float t = Engine::Time::Delta();
    blocking = true;
    FingerInput::ResetAll();
    co_yield Engine::Yield::Frame;
    // Input is reset again in each frame, because one reset would let later touches through. With
    // frames of 0.25 s, t runs 0.25, 0.5, 0.75, 1.0, which makes four blocked frames.
    while (t < kBlockSeconds) {
        t += Engine::Time::Delta();
        FingerInput::ResetAll();
        co_yield Engine::Yield::Frame;
    }
    blocking = false;

    // Both targets are read before the first shot, so cubes that move afterwards do not shift the
    // second one.
    Vector3 firstPosition = PositionOfTag(level, "First");
    Vector3 secondPosition = PositionOfTag(level, "Second");
    std::optional<Tavro::Grid::GridComp> grid;
    // The component is copied out of the query, so no reference into it is held across the yields.
    Q().For([&](Tavro::Grid::GridComp& gridComp, GameGridComp&) { grid = gridComp; });
    if (!grid) co_return;  // a hand without a board: nothing to point at
    const Vector2Int firstCell = grid->WorldPosToGridPos(firstPosition);
    Vector2Int secondCell = grid->WorldPosToGridPos(secondPosition);
    // The second tap aims one row below the tagged entity, for example (3, 4) for a tag in (3, 5).
    // The position is then computed from that cell, so hand, highlight and tap test agree.
    secondCell.y -= 1;
    secondPosition = grid->GridPosToWorldPos(secondCell);

    std::optional<HighlightUIComp> canvas;
    if (!Q().Include<HighlightUIComp>().IsEmpty()) canvas = TutorialUtils::HighlightCanvas(level);
    std::optional<Highlight> highlight;

    {
        // With forceInput on, a release that misses the cell or comes at a wrong moment is
        // swallowed and never fires the hook.
        TapTutorialUp first(level, ScreenPointOf(firstPosition), true, kMinDistanceCm, kUpDuration, kHoverDuration,
                            [this, firstCell] { return TapOnCell(firstCell); }, false);
        TutorialUtils::ShowHand(level);
        if (canvas) highlight = canvas->NewHighlight();
        ShowTint(canvas, true);
        PlaceHighlight(canvas, highlight, firstPosition + Vector3{kFirstNudgeX, 0.0f, 0.0f}, size);
        while (!first.done) {
            first.Update();
            // Also yields in the frame that completes the tap. Without that the reset below would
            // erase the release before the game could read it.
            co_yield Engine::Yield::Frame;
        }
    }

    TutorialUtils::HideHand(level);
    ShowTint(canvas, false);
    PlaceHighlight(canvas, highlight, kOffScreen, size);
    t = Engine::Time::Delta();
    // The same blocked second as at the start, now while the first shot is under way.
    blocking = true;
    FingerInput::ResetAll();
    co_yield Engine::Yield::Frame;
    while (t < kBlockSeconds) {
        t += Engine::Time::Delta();
        FingerInput::ResetAll();
        co_yield Engine::Yield::Frame;
    }
    blocking = false;

    {
        TapTutorialUp second(level, ScreenPointOf(secondPosition), true, kMinDistanceCm, kUpDuration,
                             kHoverDuration, [this, secondCell] { return TapOnCell(secondCell); }, false);
        TutorialUtils::ShowHand(level);
        ShowTint(canvas, true);
        PlaceHighlight(canvas, highlight, secondPosition + Vector3{kSecondNudgeX, 0.0f, 0.0f}, size);
        // TapOnCell also waits for the first shot to end: while the hook moves or a blasted cube
        // remains, releases do not complete this step.
        while (!second.done) {
            second.Update();
            co_yield Engine::Yield::Frame;
        }
    }

    TutorialUtils::HideHand(level);
    // The highlight is given back only here, after both taps, and only if one was made.
    if (canvas && highlight) canvas->ReleaseHighlight(*highlight);
    ShowTint(canvas, false);
}

}  // namespace Game
