// One level frame of the built scene Level_01 as its controller drives it (a fixed step, the frame step and the late
// step; no rendering, no engine frame around it): while the hook shot flies up its column, beside an idle frame of
// the same scene in the same run. The frame time is held tiny so the shot stays in flight for every timed frame;
// the work of a frame does not depend on it. allocs_per_frame counts heap allocations inside the timed frames.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "common/AllocCounter.h"
#include "ecs/FilterExtensions.h"
#include "engine/Lifetime.h"
#include "engine/Time.h"
#include "engine/testing/Host.h"
#include "game/HookComp.h"
#include "game/LevelController.h"
#include "game/LevelState.h"
#include "game/ShotComponents.h"

namespace {

using Tavro::Ecs::Entity;
using Tavro::Ecs::FilterExtensions::Q;

/// Level 1 loaded and played past its slide-in, the hook idle under column 2.
class LevelRun {
public:
    LevelRun() : host_(Options()) {
        loaded_ = host_.LoadScene("Scenes/Level_01");
        controller_ = Engine::FindFirst<Game::LevelController>();
        if (!loaded_ || controller_ == nullptr) return;
        const auto state = controller_->world->GetInjection<Game::LevelState>();
        ready_ = host_.StepUntil([&] { return state->state == Game::LevelState::GameState::Game; }, 400);
        Engine::detail::Clock().delta = 1e-6f;
        Engine::detail::Clock().unscaledDelta = 1e-6f;
    }

    [[nodiscard]] bool Ready() const noexcept { return ready_; }
    [[nodiscard]] Entity Hook() {
        Entity hook;
        Q(*controller_->world).Include<Game::HookComp>().For([&](Entity e) { hook = e; });
        return hook;
    }
    void Frame() {
        controller_->FixedUpdate();
        controller_->Update();
        controller_->LateUpdate();
    }

private:
    static Engine::Testing::HostOptions Options() {
        Engine::Testing::HostOptions options;
        options.assetsRoot = CUBEHOOK_ASSETS_DIR;
        return options;
    }

    Engine::Testing::Host host_;
    Game::LevelController* controller_ = nullptr;
    bool loaded_ = false;
    bool ready_ = false;
};

void Run(benchmark::State& state, LevelRun& run) {
    const AllocCounter::Scope allocations;
    for (auto _ : state) run.Frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations()));
}

void BM_LevelFrame_Idle(benchmark::State& state) {
    LevelRun run;
    if (!run.Ready()) return state.SkipWithError("Level_01 did not reach its playing state");
    for (int i = 0; i < 10; ++i) run.Frame();
    Run(state, run);
}
BENCHMARK(BM_LevelFrame_Idle);

void BM_LevelFrame_HookFlying(benchmark::State& state) {
    LevelRun run;
    if (!run.Ready()) return state.SkipWithError("Level_01 did not reach its playing state");
    const Entity hook = run.Hook();
    hook.AddComponent(Game::ReleaseHookComp{});
    for (int i = 0; i < 10; ++i) run.Frame();
    if (!hook.HasComponent<Game::MovingUpComp>()) return state.SkipWithError("the shot did not start");
    Run(state, run);
    if (!hook.HasComponent<Game::MovingUpComp>()) state.SkipWithError("the shot ended inside the timed frames");
}
BENCHMARK(BM_LevelFrame_HookFlying);

}  // namespace
