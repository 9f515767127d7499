#pragma once
// CameraMovementSystem: moves the play window by whole rows as the board empties (or a put reaches before it) and
// lets every camera follow smoothly.

#include <vector>

#include "bridge/EcsReflect.h"
#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "ecs/Entity.h"
#include "ecs/SystemBase.h"
#include "engine/Reflect.h"
#include "engine/math/Vector3.h"

namespace Tavro::Grid {
struct GridComp;
}

namespace Game {

struct GameGridComp;

/// On a camera entity: where the camera heads, one world unit per window row.
struct CameraMovementComp : Tavro::Ecs::IComponent {
    Engine::Vector3 targetPos;
    /// The follow target alone, set at start; kept for authored data.
    std::vector<Tavro::Ecs::Entity> followingEntities;
    /// This camera's smoothing velocity: each camera keeps its own, so two cameras never drift apart.
    Engine::Vector3 velocity;

    ENGINE_REFLECT(CameraMovementComp, targetPos)
};

class CameraMovementSerialized : public Tavro::EcsOrvex::SerializedComponent<CameraMovementComp> {
public:
    TAVRO_SERIALIZED(CameraMovementSerialized)
};

class CameraMovementSystem : public Tavro::Ecs::SystemBase {
public:
    static constexpr float kSmoothTime = 0.4f;
    static constexpr float kMaxSpeed = 10000.0f;

    /// Every camera's target becomes its current position; its follow list the follow target.
    void Awake();
    /// Lifts the window by the empty rows at its start unless a DoNotUpdateIndexDownComp exists (never so far that
    /// two rows past the far row leave the grid), moves the targets with it, then smooth-damps every camera.
    void Update();
    /// How many rows from the entry row on hold no occupant before the first that does, scanning E .. M - 1;
    /// 0 when none does.
    [[nodiscard]] static int FindSpaceBetweenEmptyHeightAndFirstRow(const Tavro::Grid::GridComp& gridComp,
                                                                    const GameGridComp& gameGridComp);
    /// Moves the window and every camera target by `spaceBetweenEmptyHeightAndFirstRow` rows at once (negative:
    /// toward the hook).
    void ForceCameraMovement(int spaceBetweenEmptyHeightAndFirstRow);
};

}  // namespace Game
