// The level frame of the built scene Level_05 as its controller drives it (the fixed step, the frame step and the
// late step; no rendering, no engine frame around it): at rest, and during a blast wave, beside one whole frame of
// the same engine with no scene loaded, in the same run. For the wave the frame time is held tiny once the wave has
// started, so every timed frame sees the same rows waiting, animating and emptied; the work of a frame does not
// depend on it. allocs_per_frame counts heap allocations inside the timed frames.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "common/AllocCounter.h"
#include "ecs/FilterExtensions.h"
#include "engine/Lifetime.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/testing/Host.h"
#include "game/HookComp.h"
#include "game/LevelController.h"
#include "game/LevelState.h"
#include "game/ShotComponents.h"
#include "game/grid/GridComp.h"
#include "play/BoardRest.h"

namespace {

using Tavro::Ecs::FilterExtensions::Q;

// The opening of the level's winning script: three taps to rest, and the fourth puts a green cube where a group
// blasts and the fall after it combos.
constexpr int kLeadTaps[] = {4, 1, 0};
constexpr int kBlastTap = 4;

Engine::Testing::HostOptions Options() {
    Engine::Testing::HostOptions options;
    options.assetsRoot = CUBEHOOK_ASSETS_DIR;
    options.screenWidth = 540;
    options.screenHeight = 960;
    return options;
}

void CountAllocations(benchmark::State& state, const std::function<void()>& frame) {
    const AllocCounter::Scope allocations;
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations()));
}

/// Level 5 loaded and played until its board is at rest.
class Level05 {
public:
    Level05() : host_(Options()) {
        if (!host_.LoadScene("Scenes/Level_05")) return;
        controller_ = Engine::FindFirst<Game::LevelController>();
        ready_ = controller_ != nullptr && WaitForRest();
    }

    [[nodiscard]] bool Ready() const noexcept { return ready_; }
    [[nodiscard]] Tavro::Ecs::World& World() { return *controller_->world; }

    /// Two engine frames in a row with the board at rest, at most ten seconds of frames.
    bool WaitForRest() {
        int held = 0;
        for (int frame = 0; frame < 640 && held < 2; ++frame) {
            host_.Step();
            held = Play::CheckBoardRest(World()).atRest ? held + 1 : 0;
        }
        return held >= 2;
    }

    /// A press on the column's nearest cube (the cell before it with a loaded hook), lifted a frame later.
    void Tap(int column) {
        bool loaded = false;
        Q(World()).For([&](Game::HookComp& hook) {
            loaded = loaded || (hook.carryingEntities && !hook.carryingEntities->empty());
        });
        Q(World()).For([&](Tavro::Grid::GridComp& grid) {
            int row = 0;
            while (row < grid.Description().size.y && grid.IsEmpty(column, row)) ++row;
            if (loaded && row > 0) --row;
            const Engine::Vector3 screen = Engine::Camera::Main()->WorldToScreen(grid.GridPosToWorldPos({column, row}));
            host_.MouseDown({screen.x, screen.y});
            host_.Step();
            host_.MouseUp({screen.x, screen.y});
            host_.Step();
        });
    }

    /// Engine frames until a blasted cube waits for its cell; false after ten seconds of frames.
    bool StepUntilBlast() {
        return host_.StepUntil([&] { return BlastedCubes() > 0; }, 640);
    }
    /// Engine frames until no blasted cube waits for its cell; false after ten seconds of frames.
    bool StepUntilCellsEmptied() {
        return host_.StepUntil([&] { return BlastedCubes() == 0; }, 640);
    }
    [[nodiscard]] int BlastedCubes() {
        int count = 0;
        Q(World()).Include<Game::DestroyNotFinishedComp>().For([&](Tavro::Ecs::Entity) { ++count; });
        return count;
    }
    void StepEngine(int frames) { host_.Step(frames); }

    static void HoldTime() {
        Engine::detail::Clock().delta = 1e-6f;
        Engine::detail::Clock().unscaledDelta = 1e-6f;
    }

    void Frame() {
        controller_->FixedUpdate();
        controller_->Update();
        controller_->LateUpdate();
    }

private:
    Engine::Testing::Host host_;
    Game::LevelController* controller_ = nullptr;
    bool ready_ = false;
};

// Baseline: the engine's own frame (input, phases, timers) with nothing loaded.
void BM_EngineFrame_Empty(benchmark::State& state) {
    Engine::Testing::Host host(Options());
    host.Step(10);
    CountAllocations(state, [&] { host.Step(); });
}
BENCHMARK(BM_EngineFrame_Empty);

void BM_Level05Frame_AtRest(benchmark::State& state) {
    Level05 level;
    if (!level.Ready()) return state.SkipWithError("Level_05 did not come to rest");
    Level05::HoldTime();
    for (int i = 0; i < 10; ++i) level.Frame();
    CountAllocations(state, [&] { level.Frame(); });
    if (!Play::CheckBoardRest(level.World()).atRest) state.SkipWithError("the board left its rest");
}
BENCHMARK(BM_Level05Frame_AtRest);

/// The level's fourth tap, frozen six frames into a wave: the placement blast's (four cubes), or, with `combo`, the
/// wave of the cubes whose fall after it ended beside their own colour (nine cubes).
void BlastWave(benchmark::State& state, bool combo) {
    Level05 level;
    if (!level.Ready()) return state.SkipWithError("Level_05 did not come to rest");
    for (const int column : kLeadTaps) {
        level.Tap(column);
        if (!level.WaitForRest()) return state.SkipWithError("a leading tap did not come back to rest");
    }
    level.Tap(kBlastTap);
    if (!level.StepUntilBlast()) return state.SkipWithError("the put did not blast");
    if (combo) {
        if (!level.StepUntilCellsEmptied()) return state.SkipWithError("the placement wave did not end");
        if (!level.StepUntilBlast()) return state.SkipWithError("the fall did not combo");
    }
    // A few rows in: some cubes animate, some wait for their delay.
    level.StepEngine(6);
    Level05::HoldTime();
    const int blasted = level.BlastedCubes();
    for (int i = 0; i < 10; ++i) level.Frame();
    CountAllocations(state, [&] { level.Frame(); });
    state.counters["blasted_cubes"] = blasted;
    if (level.BlastedCubes() != blasted) state.SkipWithError("the wave moved on inside the timed frames");
}

void BM_Level05Frame_PlacementBlastWave(benchmark::State& state) { BlastWave(state, false); }
BENCHMARK(BM_Level05Frame_PlacementBlastWave);

void BM_Level05Frame_ComboBlastWave(benchmark::State& state) { BlastWave(state, true); }
BENCHMARK(BM_Level05Frame_ComboBlastWave);

}  // namespace
