#pragma once
// Start-up hooks: code that runs once at boot, at one of three stages, registered at static initialisation.

#include <functional>

namespace Engine {

enum class StartupStage {
    /// Before anything else; stored settings already work.
    Earliest,
    /// Just before the first scene loads.
    BeforeFirstScene,
    /// After the first scene's Awake/OnEnable, before its first frame.
    AfterFirstScene,
};

/// The hook registry. Hooks of one stage run by ascending priority, ties in registration order; a throwing hook
/// is logged as an exception line and the others still run. Each stage runs once per player boot: once per
/// process for the game, once per test host in tests (which is what resets of static state need).
class StartupHooks {
public:
    static void Register(StartupStage stage, int priority, std::function<void()> hook);
    /// Runs the hooks of `stage` unless they already ran since the last ResetStages.
    static void RunStage(StartupStage stage);
    [[nodiscard]] static bool HasRun(StartupStage stage) noexcept;
    /// Marks every stage as not run (the player does this at boot).
    static void ResetStages() noexcept;
};

namespace detail {
struct StartupHookRegistrar {
    StartupHookRegistrar(StartupStage stage, int priority, std::function<void()> hook) {
        StartupHooks::Register(stage, priority, std::move(hook));
    }
};
}  // namespace detail

}  // namespace Engine

#define ENGINE_STARTUP_DETAIL_CONCAT2(a, b) a##b
#define ENGINE_STARTUP_DETAIL_CONCAT(a, b) ENGINE_STARTUP_DETAIL_CONCAT2(a, b)

/// Registers `fn` (anything callable with no arguments) at namespace scope of a .cpp:
///   ENGINE_STARTUP_HOOK(Engine::StartupStage::Earliest, 0, &GameObjectEntity::ClearSpawnedEntities);
#define ENGINE_STARTUP_HOOK(stage, priority, fn)                                                             \
    [[maybe_unused]] static const ::Engine::detail::StartupHookRegistrar ENGINE_STARTUP_DETAIL_CONCAT(        \
        engineStartupHook_, __COUNTER__)(stage, priority, fn)
