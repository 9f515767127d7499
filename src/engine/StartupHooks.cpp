/*
 * Keeps a priority-sorted hook list and a "has run" flag for each stage. Register fills the lists,
 * RunStage runs one at most once, and ResetStages clears only the flags, so the same hooks run
 * again at the next boot.
 */
#include "engine/StartupHooks.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/Runtime.h"

namespace Engine {
namespace {

struct Hook {
    int priority;
    std::function<void()> run;
};

struct Registry {
    std::array<std::vector<Hook>, 3> stages;
    std::array<bool, 3> ran{};
};

// Built on first use, because hooks register during static initialisation, whose order across
// source files is not fixed.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::size_t IndexOf(StartupStage stage) { return static_cast<std::size_t>(stage); }

}  // namespace

void StartupHooks::Register(StartupStage stage, int priority, std::function<void()> hook) {
    auto& hooks = TheRegistry().stages[IndexOf(stage)];
    // Keep the list sorted on insertion: stable for equal priorities.
    auto at = std::upper_bound(hooks.begin(), hooks.end(), priority,
                               [](int p, const Hook& h) { return p < h.priority; });
    hooks.insert(at, Hook{priority, std::move(hook)});
}

void StartupHooks::RunStage(StartupStage stage) {
    Registry& registry = TheRegistry();
    if (registry.ran[IndexOf(stage)]) return;
    // Set before the hooks run, so a hook that asks for its own stage again does not start it
    // twice.
    registry.ran[IndexOf(stage)] = true;
    std::vector<Hook> hooks = registry.stages[IndexOf(stage)];  // a hook may register another
    for (const Hook& hook : hooks) detail::GuardedCall("a start-up hook", [&] { hook.run(); });
}

bool StartupHooks::HasRun(StartupStage stage) noexcept { return TheRegistry().ran[IndexOf(stage)]; }

void StartupHooks::ResetStages() noexcept { TheRegistry().ran.fill(false); }

}  // namespace Engine
