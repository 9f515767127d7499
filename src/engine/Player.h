#pragma once
// Player: boots the engine and runs frames. The window loop calls Step once per displayed frame; tests call it
// through the test host.

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

/// Extension points of the frame, filled by later layers (UI events, animators, layout, rendering, the GUI
/// pass) and by the test host. Listed in frame order.
enum class FramePhase {
    /// Phase 2: pointer events on canvases, before any Update.
    UIEvents,
    /// Phase 7: after coroutines, before LateUpdate.
    Animators,
    /// Phase 9a: layout rebuild after LateUpdate.
    Layout,
    /// Phase 9b: drawing (window and offscreen modes).
    Render,
    /// Phase 10: the immediate-mode GUI frame; the GUI layer calls Player::RunOnGUI from here.
    Gui,
};

struct PlayerOptions {
    /// The assets folder (scenes, templates, build.json).
    std::string assetsRoot = "assets";
    /// FixedUpdate calls per frame; a negative value uses the accumulator (fixed step, catch-up capped at 1/3 s).
    int fixedStepsPerFrame = -1;
    float fixedDelta = 0.02f;
};

/// The engine's frame loop. Main thread only.
///
/// One Step(dt) runs, in order: input sample; UI events; fixed steps; Start of components not started; Update
/// by execution order; engine coroutines; animators; LateUpdate; layout and rendering; the GUI pass; end of frame
/// (deferred destructions in two phases, then a pending scene load). Each call into game code is guarded: an
/// exception becomes an exception line in the log and the frame goes on.
///
/// What game code may do during the engine's calls: add components and create objects (they wake at once and
/// join the calls from the next frame's start phase on), enable, disable, activate, deactivate and reparent
/// (checked before every call), Destroy anything (carried out at the end of the frame), start and stop
/// coroutines, load scenes (at the end of the frame). DestroyNow on an object whose call is running is not
/// allowed.
class Player {
public:
    /// Starts a fresh engine: empty object store, clock at 0, no input; runs the Earliest start-up hooks.
    /// Booting while booted shuts down first.
    static void Boot(PlayerOptions options = {});
    /// Raises the quit notice, destroys every object (OnDisable/OnDestroy, then memory), drops every phase hook,
    /// coroutine, template and the input source. Harmless when not booted.
    static void Shutdown();
    [[nodiscard]] static bool IsBooted() noexcept;
    [[nodiscard]] static const PlayerOptions& Options() noexcept;

    /// Loads build scene 0 at once (the window player's start).
    static void LoadFirstScene();
    static void Step(float deltaTime);

    static void SetFixedStepsPerFrame(int count) noexcept;

    /// Adds a frame hook; lower priority runs first within a phase. The token removes it; hooks live until
    /// removed or until Shutdown.
    static std::uint64_t AddPhaseHook(FramePhase phase, int priority, std::function<void()> hook);
    static void RemovePhaseHook(std::uint64_t token) noexcept;

    /// Calls OnGUI on every enabled scene component of the active hierarchy, by execution order; `beforeEach`
    /// runs before each component's pass (the GUI layer resets its matrix there).
    static void RunOnGUI(const std::function<void()>& beforeEach = {});
};

}  // namespace Engine
