/*
 * Drives the engine from Boot through repeated Step calls to Shutdown, with one function-local
 * PlayerState holding options, phase hooks and subscription tokens. Step advances the clock first,
 * so everything it calls sees the new frame's times, then walks snapshots of weak component
 * references and tests each one right before its call. That lets game code destroy, disable or
 * create components in the middle of a frame. Calls into components and hooks go through
 * GuardedCall, which keeps one failure from ending the frame.
 */
#include "engine/Player.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Lifetime.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/StartupHooks.h"
#include "engine/StoredSettings.h"
#include "engine/Time.h"

namespace Engine {
namespace {

struct PhaseHook {
    std::uint64_t token;
    FramePhase phase;
    int priority;
    std::function<void()> run;
};

struct PlayerState {
    bool booted = false;
    PlayerOptions options;
    // Scaled seconds not yet used up by fixed steps; carried from frame to frame.
    double accumulator = 0.0;
    std::vector<PhaseHook> hooks;
    std::uint64_t nextToken = 0;
    Event<bool>::Token focusToken = 0;
    Event<bool>::Token pauseToken = 0;
    Event<>::Token quitToken = 0;
};

PlayerState& State() {
    static PlayerState state;
    return state;
}

// Because it works on a copy, a hook removed by an earlier hook of the same phase still runs this
// time, and an added one waits for the next run of its phase.
void RunPhase(FramePhase phase) {
    // Copy: a hook may add or remove hooks.
    std::vector<PhaseHook> hooks;
    for (const PhaseHook& hook : State().hooks)
        if (hook.phase == phase) hooks.push_back(hook);
    for (const PhaseHook& hook : hooks) detail::GuardedCall("a frame hook", [&] { hook.run(); });
}

// Asks for awake and active in the hierarchy, but not for enabled or started, so notices also
// reach components that the frame calls skip.
template <class F>
void ForEachNotice(F&& notify) {
    for (const Ref<SceneComponent>& ref : detail::Runtime::Get().OrderedComponents())
        if (SceneComponent* component = ref.Get();
            component && detail::Runtime::IsAwake(*component) && component->gameObject()->activeInHierarchy())
            detail::GuardedCall("a notice", [&] { notify(*component); });
}

}  // namespace

// Hooks are not cleared here: those added before a first Boot stay, while booting again drops them
// through Shutdown.
void Player::Boot(PlayerOptions options) {
    if (State().booted) Shutdown();
    PlayerState& state = State();
    state.options = std::move(options);
    state.booted = true;
    state.accumulator = 0.0;
    detail::Runtime::Reset();
    detail::Clock() = detail::TimeState{};
    Time::SetFixedDelta(state.options.fixedDelta);
    StartupHooks::ResetStages();
    detail::ResetScenes(state.options.assetsRoot);

    state.focusToken = Application::FocusChanged().Subscribe(
        [](bool focused) { ForEachNotice([&](SceneComponent& c) { c.OnFocus(focused); }); });
    state.pauseToken = Application::PauseChanged().Subscribe(
        [](bool paused) { ForEachNotice([&](SceneComponent& c) { c.OnPause(paused); }); });
    state.quitToken = Application::Quitting().Subscribe([] { ForEachNotice([](SceneComponent& c) { c.OnQuit(); }); });

    // Loaded before the Earliest hooks run, so they can already read stored settings.
    StoredSettings::Load();
    StartupHooks::RunStage(StartupStage::Earliest);
}

void Player::Shutdown() {
    PlayerState& state = State();
    if (!state.booted) return;
    // Must come before the unsubscribing and the destruction below, since OnQuit reaches the
    // components through the quit subscription.
    Application::NotifyQuit();
    Application::FocusChanged().Unsubscribe(state.focusToken);
    Application::PauseChanged().Unsubscribe(state.pauseToken);
    Application::Quitting().Unsubscribe(state.quitToken);
    auto& runtime = detail::Runtime::Get();
    std::vector<GameObject*> roots = runtime.Roots();
    for (GameObject* root : roots) Destroy(root);
    // Destroy only queues the objects until the end of a frame, and no frame follows, so the batch
    // is carried out here, before the scenes and the runtime are reset.
    runtime.ProcessDestroys();
    detail::ResetScenes("");
    detail::Runtime::Reset();
    Input::Reset();
    state.hooks.clear();
    state.booted = false;
}

bool Player::IsBooted() noexcept { return State().booted; }
const PlayerOptions& Player::Options() noexcept { return State().options; }

// Takes effect at the next Step. Zero turns fixed steps off, and a negative count returns to the
// accumulator, which keeps the remainder it had.
void Player::SetFixedStepsPerFrame(int count) noexcept { State().options.fixedStepsPerFrame = count; }

std::uint64_t Player::AddPhaseHook(FramePhase phase, int priority, std::function<void()> hook) {
    PlayerState& state = State();
    std::uint64_t token = ++state.nextToken;
    // The list stays sorted by priority across all phases, and RunPhase filters it in order.
    // upper_bound inserts after equal priorities, so these run in the order added: with 0, 10, 10
    // present, a new 10 goes last and a new 5 goes second.
    auto at = std::upper_bound(state.hooks.begin(), state.hooks.end(), priority,
                               [](int p, const PhaseHook& h) { return p < h.priority; });
    state.hooks.insert(at, PhaseHook{token, phase, priority, std::move(hook)});
    return token;
}

void Player::RemovePhaseHook(std::uint64_t token) noexcept {
    std::erase_if(State().hooks, [&](const PhaseHook& h) { return h.token == token; });
}

void Player::LoadFirstScene() { SceneManager::LoadSceneNow(0); }

void Player::RunOnGUI(const std::function<void()>& beforeEach) {
    for (const Ref<SceneComponent>& ref : detail::Runtime::Get().OrderedComponents()) {
        SceneComponent* component = ref.Get();
        // The started test keeps OnGUI from running on a component before its Start.
        if (!component || !component->isActiveAndEnabled() || !detail::Runtime::IsStarted(*component)) continue;
        if (beforeEach) beforeEach();
        detail::GuardedCall("OnGUI", [&] { component->OnGUI(); });
    }
}

void Player::Step(float deltaTime) {
    PlayerState& state = State();
    auto& runtime = detail::Runtime::Get();
    auto& clock = detail::Clock();
    // A negative delta would run the unscaled clock backwards.
    if (deltaTime < 0.0f) deltaTime = 0.0f;
    ++clock.frameCount;
    clock.unscaledDelta = deltaTime;
    // With a scale of 0.5, a 0.02 s frame moves now by 0.01 and unscaledNow by 0.02.
    clock.delta = deltaTime * clock.scale;
    clock.now += clock.delta;
    clock.unscaledNow += deltaTime;
    runtime.SetFrame(static_cast<std::uint64_t>(clock.frameCount));

    // A run that never loaded a scene still gets its start-up stages before the first frame.
    StartupHooks::RunStage(StartupStage::BeforeFirstScene);
    StartupHooks::RunStage(StartupStage::AfterFirstScene);

    // 1-2
    Input::Sample();
    RunPhase(FramePhase::UIEvents);

    // 3
    int fixedSteps = state.options.fixedStepsPerFrame;
    if (fixedSteps < 0) {
        // With a fixed delta of 0.02 and an empty accumulator, a 0.05 s frame gives 2 steps and
        // leaves 0.01; another such frame then gives 3. The cap stops a long stall from demanding
        // ever more steps: a 2 s frame adds just 1/3 s, which is 16 steps. Scaled time is used, so
        // a scale of 0 adds none.
        state.accumulator += std::min(static_cast<double>(clock.delta), 1.0 / 3.0);
        fixedSteps = static_cast<int>(std::floor(state.accumulator / clock.fixedDelta));
        state.accumulator -= fixedSteps * static_cast<double>(clock.fixedDelta);
    }
    if (fixedSteps > 0) {
        // One snapshot serves all steps of this frame, so a component created in FixedUpdate does
        // not join the remaining steps.
        std::vector<Ref<SceneComponent>> components = runtime.OrderedComponents();
        clock.inFixedStep = true;
        for (int step = 0; step < fixedSteps; ++step)
            for (const Ref<SceneComponent>& ref : components)
                if (SceneComponent* c = ref.Get(); c && c->isActiveAndEnabled() && detail::Runtime::IsStarted(*c))
                    detail::GuardedCall("FixedUpdate", [&] { c->FixedUpdate(); });
        clock.inFixedStep = false;
    }

    // 4
    std::vector<Ref<SceneComponent>> components = runtime.OrderedComponents();
    for (const Ref<SceneComponent>& ref : components) {
        SceneComponent* c = ref.Get();
        if (!c || !c->isActiveAndEnabled() || detail::Runtime::IsStarted(*c) || !detail::Runtime::IsAwake(*c)) continue;
        // Marked before the call, so a Start that throws is not repeated and the component still
        // gets its updates.
        detail::Runtime::MarkStarted(*c);
        detail::GuardedCall("Start", [&] { c->Start(); });
    }
    // 5
    for (const Ref<SceneComponent>& ref : components)
        if (SceneComponent* c = ref.Get(); c && c->isActiveAndEnabled() && detail::Runtime::IsStarted(*c))
            detail::GuardedCall("Update", [&] { c->Update(); });
    // 6-7
    runtime.RunCoroutines(clock.delta);
    RunPhase(FramePhase::Animators);
    // 8
    for (const Ref<SceneComponent>& ref : components)
        if (SceneComponent* c = ref.Get(); c && c->isActiveAndEnabled() && detail::Runtime::IsStarted(*c))
            detail::GuardedCall("LateUpdate", [&] { c->LateUpdate(); });
    // 9-10
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Render);
    RunPhase(FramePhase::Gui);
    // 11
    runtime.ProcessDestroys();
    SceneManager::EndOfFrame();
}

}  // namespace Engine
