#pragma once
// ProjectionSystem: the dotted aim line from the hook along its up axis, cut by the first cube in its way.
// Hidden at the start of every shot, grown again from 0.1 to its full length after every return.

#include <cstdint>
#include <vector>

#include "ecs/Entity.h"
#include "ecs/SystemBase.h"
#include "engine/Enumerator.h"
#include "engine/math/Vector3.h"

namespace Game {

class ProjectionSystem : public Tavro::Ecs::SystemBase {
public:
    static constexpr float maxDistance = 25.0f;
    /// Spacing of the dots, world units.
    static constexpr float Step = 0.5f;

    ProjectionSystem();

    /// The dot positions of the current frame.
    std::vector<Engine::Vector3> sampleList;
    float currentDistance = 0.1f;
    Tavro::Ecs::Entity distanceIncreaseRoutineEntity = Tavro::Ecs::Entity::Null;
    /// Phase of the dots' drift, in [0, 1).
    float normalizedTime = 0.0f;
    /// Layer mask of "Cube".
    std::int32_t boxMask;

    /// Level start: gives every emitter its buffer, then hides and regrows the line.
    void Awake();
    /// Redraws every active emitter's dots.
    void Update();
    /// Hides the line, stops its growth and shortens it to 0.1.
    void ResetDistance();
    /// Shows the line and starts its growth as an entity routine.
    void StartDistanceIncreaseRoutine();
    /// Grows the line by 50 units a second until it reaches maxDistance.
    [[nodiscard]] Engine::Enumerator IncreaseDistanceRoutine();
    /// Fills sampleList with the dots from `pos` along `dir`, up to the first cube or the current length.
    void GetSample(Engine::Vector3 pos, Engine::Vector3 dir);
};

}  // namespace Game
