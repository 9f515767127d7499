// A seeded random run of creates, adds, removes and destroys, checked after every step against a plain model.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "TestComponents.h"
#include "ecs/World.h"

using namespace Tavro::Ecs;

namespace {

// Must agree with the switch in WithType, which maps 0 to NumComp<2> and 3 to NumComp<5>.
constexpr int kTypes = 4;  // NumComp<2> .. NumComp<5>

// An empty optional at index t means the entity lacks that component. Dead entities stay in the
// list so that their old handles go on being checked.
struct ModelEntity {
    Entity handle;
    bool alive = true;
    std::array<std::optional<int>, kTypes> values;
};

// Turns a number picked at run time into a type: f receives a dummy value and reads the component
// type from it with decltype.
template <class F>
void WithType(int t, F&& f) {
    switch (t) {
        case 0: f(NumComp<2>{}); break;
        case 1: f(NumComp<3>{}); break;
        case 2: f(NumComp<4>{}); break;
        default: f(NumComp<5>{}); break;
    }
}

void CheckWorld(World& world, const std::vector<ModelEntity>& model) {
    for (const auto& m : model) {
        ASSERT_EQ(m.handle.IsAlive(), m.alive) << m.handle.ToString();
        // The record of a dead entity may already belong to a newer one, so nothing more is read
        // through this handle.
        if (!m.alive) continue;
        const EntityData& record = world.entityDataList.Item(m.handle.id.idx);
        // An entity that has never had a component has no archetype, while one that lost its last
        // component sits in the empty archetype.
        if (record.archetype) {
            ASSERT_EQ(record.archetype->entities.Item(record.archetypeIdx), m.handle);
            // Pools and the entity list are parallel arrays; a row index is valid in one only
            // while their lengths agree.
            for (auto& pool : record.archetype->componentPools) ASSERT_EQ(pool->Count(), record.archetype->Count());
        }
        for (int t = 0; t < kTypes; ++t) {
            WithType(t, [&](auto type) {
                using C = decltype(type);
                // A failed ASSERT here leaves only the lambda, not CheckWorld, so the loops go on
                // and the caller has to look for the failure.
                ASSERT_EQ(m.handle.HasComponent<C>(), m.values[t].has_value());
                if (m.values[t]) {
                    ASSERT_EQ(m.handle.GetComponent<C>().value, *m.values[t]);
                    ASSERT_EQ(m.handle.GetComponent<C>().text, std::to_string(*m.values[t]));
                }
            });
        }
    }
}

TEST(WorldModel, RandomStructuralChangesMatchTheModel) {
    World world(64);
    std::vector<ModelEntity> model;
    // A fixed seed repeats the same run, so the step number in a failure trace can be reached
    // again.
    std::mt19937 random(20261227);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

    for (int step = 0; step < 3000; ++step) {
        // Of the ten values, 0 creates, 2 destroys, 3 to 6 add and 7 to 9 remove. A 1 creates
        // while there are fewer than 100 entities and counts as an add after that. An empty model
        // forces a create, as there is nothing to pick from.
        const int op = model.empty() ? 0 : pick(10);
        if (op == 0 || (op == 1 && model.size() < 100)) {
            model.push_back({world.CreateEntity(), true, {}});
        } else if (op == 2) {
            ModelEntity& m = model[pick(static_cast<int>(model.size()))];
            m.handle.Destroy();  // also on dead handles: must change nothing
            m.alive = false;
            m.values = {};
        } else {
            ModelEntity& m = model[pick(static_cast<int>(model.size()))];
            if (!m.alive) continue;
            const int t = pick(kTypes);
            WithType(t, [&](auto type) {
                using C = decltype(type);
                if (op < 7) {
                    const int value = pick(1000);
                    // The entity may already have the component; the add then overwrites it, just
                    // as the model does.
                    m.handle.AddComponent(C{{}, std::to_string(value), value});
                    m.values[t] = value;
                } else {
                    m.handle.RemoveComponent<C>();
                    m.values[t].reset();
                }
            });
        }
        SCOPED_TRACE(step);
        CheckWorld(world, model);
        // Stops at the first bad step, before later changes pile onto a world that already differs
        // from the model.
        if (HasFatalFailure()) return;
    }
}

}  // namespace
