/*
 * Simulates ropes as point chains that store no velocity: a point's speed is the difference
 * between its current and previous position. Awake fills both arrays; after that each fixed step
 * first integrates the points, then restores segment lengths and puts the ends back on their pins.
 * Constraint and AddForce write only the current positions, so whatever they change carries on as
 * motion in the next PhysicsSimulate.
 */
#include "game/VerletSystem.h"

#include <algorithm>
#include <cmath>

#include "bridge/TransformComp.h"
#include "engine/Time.h"
#include "engine/math/Random.h"
#include "game/Constants.h"
#include "game/HookComp.h"
#include "game/VerletComponents.h"

namespace Game {

namespace {

using Engine::Vector3;
using Tavro::EcsOrvex::TransformComp;

// A missing transform counts as the world origin, so an unset pin pulls its rope end to (0, 0, 0)
// in x and y.
Vector3 WorldPos(const Engine::Ref<Engine::Transform>& transform) {
    const Engine::Transform* t = transform.Get();
    return t != nullptr ? t->position() : Vector3{};
}

}  // namespace

void VerletSystem::Awake() {
    Q().For([](VerletPhysicsComp& physics, VerletFixedPointsComp& pins) {
        physics.positionsNow = Tavro::Core::DynamicArray<Vector3>(Constants::PointCapacity);
        physics.positionsLast = Tavro::Core::DynamicArray<Vector3>(Constants::PointCapacity);
        for (int i = 0; i < Constants::MinSegmentCount; ++i) {
            // The divisor is the capacity, not the number of points seeded. With 10 points and a
            // capacity of 40, for example, the last one would sit at 9/40 of the way to the back
            // pin, and the first Constraint would then move it onto that pin.
            const float t = std::clamp(static_cast<float>(i) / static_cast<float>(Constants::PointCapacity), 0.0f,
                                       1.0f);
            const Vector3 f = WorldPos(pins.hookFixedTransform);
            const Vector3 b = WorldPos(pins.hookBackTransform);
            const Vector3 point{f.x + t * (b.x - f.x), f.y + t * (b.y - f.y), 0.0f};
            physics.positionsNow.Add(point);
            physics.positionsLast.Add(point);
        }
    });
}

void VerletSystem::FixedUpdate() {
    PhysicsSimulate(Engine::Time::FixedDelta());
    Constraint(10);
}

void VerletSystem::PhysicsSimulate(float dt) {
    // Gravity enters as a displacement per step, hence dt squared: at dt = 0.02 it is -9.81 *
    // 0.0004, about -0.0039 units in y, added anew to the carried motion every step.
    const Vector3 pull = gravity * (dt * dt);
    Q().For([pull](VerletPhysicsComp& physics, VerletFixedPointsComp&) {
        auto& now = physics.positionsNow.items;
        auto& last = physics.positionsLast.items;
        for (int i = 0; i < physics.positionsNow.numberOfItems; ++i) {
            const Vector3 current = now[static_cast<std::size_t>(i)];
            const Vector3 previous = last[static_cast<std::size_t>(i)];
            last[static_cast<std::size_t>(i)] = current;
            now[static_cast<std::size_t>(i)] = current + (current - previous) + pull;
        }
    });
}

void VerletSystem::Constraint(int nIteration) {
    // Found once, before the ropes are visited. With several hooks the last one visited decides,
    // and with none the ropes lie at z = 0.
    float hookZ = 0.0f;
    Q().For([&hookZ](HookComp&, TransformComp& transform) {
        if (const Engine::Transform* t = transform.transform.Get()) hookZ = t->position().z;
    });
    Q().For([nIteration, hookZ](VerletPhysicsComp& physics, VerletFixedPointsComp& pins) {
        auto& points = physics.positionsNow.items;
        const int count = physics.positionsNow.numberOfItems;
        // A rope that Awake has not filled has no first or last point to pin.
        if (count == 0) return;
        for (int pass = 0; pass < nIteration; ++pass) {
            for (int j = 0; j + 1 < count; ++j) {
                Vector3& a = points[static_cast<std::size_t>(j)];
                Vector3& b = points[static_cast<std::size_t>(j + 1)];
                const Vector3 d = b - a;
                const float length = d.Magnitude();
                if (length < 1e-6f) continue;
                // Each end takes half of the length error. For a wanted length of 1 and a length
                // of 1.5, k is 0.5 / 1.5 * 0.5 = 1/6, so both ends move 0.25 and the segment fits.
                // A segment that is too short gives a negative k and is pushed apart. Fixing one
                // segment disturbs its neighbour, which is why several passes are made.
                const float k = (length - Constants::SegmentLength) / length * 0.5f;
                a = a + d * k;
                b = b - d * k;
            }
        }
        // The pins are applied after the last pass, so the ends land exactly on them while the
        // outermost segments may stay off length. With a single point the back pin wins.
        points[0] = WorldPos(pins.hookFixedTransform);
        points[static_cast<std::size_t>(count - 1)] = WorldPos(pins.hookBackTransform);
        for (int i = 0; i < count; ++i) points[static_cast<std::size_t>(i)].z = hookZ;
    });
}

void VerletSystem::AddForce() {
    Q().For([](VerletPhysicsComp& physics) {
        // The integer range excludes its upper bound, so the draw is 0 or 1 and the sign is -1 or
        // 1. It is drawn once per rope, while the strength below is drawn for each point.
        const float sign = static_cast<float>(2 * Engine::Random::Range(0, 2) - 1);
        const int start = Engine::Random::Range(1, 3);
        auto& points = physics.positionsNow.items;
        // Starting at 1 or later and stopping before the last index leaves both pinned ends alone:
        // with 10 points and start 2, points 2, 5 and 8 move.
        for (int i = start; i < physics.positionsNow.numberOfItems - 1; i += 3)
            points[static_cast<std::size_t>(i)].x += Engine::Random::Range(0.3f, 0.6f) * sign;
    });
}

void VerletSystem::DebugDraw() {
    Q().For([](VerletPhysicsComp& physics) {
        for (int i = 0; i < physics.positionsNow.numberOfItems; ++i)
            (void)physics.positionsNow.items[static_cast<std::size_t>(i)];
    });
}

}  // namespace Game
