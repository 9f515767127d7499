// One UI frame of 100 selection groups of 10 members, one click per group: the clicks are added, the selection
// rule runs and the late step removes every one-frame event. Beside it, the same rule on plain arrays with
// per-member flags. allocs_per_frame counts heap allocations inside the timed frames.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bridge/BridgeComponents.h"
#include "common/AllocCounter.h"
#include "ecs/EcsComponents.h"
#include "ecs/SystemManager.h"
#include "ecs/TypeManager.h"
#include "ecs/World.h"
#include "tween/TweenComponents.h"
#include "ui/ButtonComponents.h"
#include "ui/SelectionGroupSystem.h"
#include "ui/UIComponents.h"
#include "ui/UIRootComponents.h"
#include "ui/UISystem.h"

namespace {

using namespace Tavro;
using namespace Tavro::UI;

constexpr int kGroups = 100;
constexpr int kMembers = 10;

// Initialising this constant runs the registration before main, and so before a benchmark creates
// its World. The bool only gives the lambda a place to run.
const bool registered = [] {
    Ecs::TypeManager::Register(Ecs::ConcatTypeLists<Ecs::EcsComponents, EcsOrvex::BridgeComponents,
                                                    Tween::TweenComponents, UIComponents>{});
    return true;
}();

void BM_SelectionGroupFrame(benchmark::State& state) {
    auto world = std::make_unique<Ecs::World>(64);
    Ecs::SystemManager systems(*world);
    std::vector<Ecs::Entity> members;
    for (int g = 0; g < kGroups; ++g) {
        SelectionGroupComp group{};
        for (int m = 0; m < kMembers; ++m) {
            const Ecs::Entity member = world->CreateEntity();
            member.AddComponent(UIStateComp{{}, UIStateComp::INACTIVE_STATE});
            // The same handle goes into the group and into the flat list, so member m of group g
            // sits at g * kMembers + m: group 3, member 4 is entry 34.
            group.buttons.push_back(member);
            members.push_back(member);
        }
        world->CreateEntity().AddComponent(group);
    }
    auto& selection = systems.Get<SelectionGroupSystem>();
    auto& ui = systems.Get<UISystem>();
    int frame = 0;
    // No warm-up frame runs before this, so whatever the first frame allocates is part of the
    // average.
    AllocCounter::Scope allocations;
    for (auto _ : state) {
        // The clicked member moves on by one each frame, so the selection keeps changing: in frame
        // 13, group 2 gets its click at 2 * 10 + 3 = 23.
        for (int g = 0; g < kGroups; ++g)
            members[static_cast<std::size_t>(g * kMembers + frame % kMembers)].AddComponent(ClickedComp{});
        // The rule must run before the late step, which removes the clicks it reads.
        selection.Update();
        ui.LateUpdate();
        ++frame;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kGroups * kMembers);
}

void BM_Baseline_PlainArraySelectionFrame(benchmark::State& state) {
    struct Member {
        int state = UIStateComp::INACTIVE_STATE;
        bool clicked = false;
        bool changed = false;
    };
    std::vector<Member> members(kGroups * kMembers);
    int frame = 0;
    AllocCounter::Scope allocations;
    for (auto _ : state) {
        for (int g = 0; g < kGroups; ++g)
            members[static_cast<std::size_t>(g * kMembers + frame % kMembers)].clicked = true;
        for (int g = 0; g < kGroups; ++g) {
            Member* group = &members[static_cast<std::size_t>(g * kMembers)];
            // -1 means no click yet. The scan stops at the first clicked member, so a second click
            // in the same group would be ignored.
            int clicked = -1;
            for (int m = 0; m < kMembers && clicked < 0; ++m)
                if (group[m].clicked) clicked = m;
            if (clicked < 0) continue;
            for (int m = 0; m < kMembers; ++m) {
                // The clicked member toggles between 0 and 1 and the others go to 1. If member 3
                // is at 0 and member 4 is clicked, 4 becomes 0, 3 becomes 1, and just these two
                // are marked changed.
                const int next = m == clicked ? (group[m].state != 0 ? 0 : 1) : 1;
                if (next != group[m].state) {
                    group[m].state = next;
                    group[m].changed = true;
                }
            }
        }
        // Stands in for the late step. Without it, the click on member 0 from frame 0 would still
        // be found first in frame 1, ahead of member 1.
        for (Member& member : members) member.clicked = member.changed = false;
        benchmark::ClobberMemory();
        ++frame;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.Allocations()) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kGroups * kMembers);
}

}  // namespace

BENCHMARK(BM_SelectionGroupFrame);
BENCHMARK(BM_Baseline_PlainArraySelectionFrame);
