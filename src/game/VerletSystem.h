#pragma once
// VerletSystem: the rope as a chain of points (position integration, gravity, distance constraints), its ends
// pinned to two transforms of the hook rig. Purely visual: nothing reads the points back.

#include "ecs/SystemBase.h"
#include "engine/math/Vector3.h"

namespace Game {

class VerletSystem : public Tavro::Ecs::SystemBase {
public:
    Engine::Vector3 gravity{0.0f, -9.81f, 0.0f};

    /// Seeds every rope with MinSegmentCount points at rest, near the fixed pin, at z = 0.
    void Awake();
    /// One step at the engine's fixed time step: integrate, then ten constraint passes.
    void FixedUpdate();
    /// Moves every point by its last motion plus gravity; no damping.
    void PhysicsSimulate(float dt);
    /// Pulls each segment toward SegmentLength `nIteration` times, then pins both ends and flattens the rope
    /// into the hook's plane. Segments shorter than 1e-6 are skipped (their direction is undefined).
    void Constraint(int nIteration);
    /// The sideways kick of a shot: every third inner point from 1 or 2 moves 0.3..0.6 in one random x
    /// direction; the previous positions stay, so the kick becomes velocity.
    void AddForce();
    /// Walks the points; draws nothing.
    void DebugDraw();
};

}  // namespace Game
