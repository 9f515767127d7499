#pragma once
// The tags and markers of a shot and of its aftermath, with their authoring forms. Each is tested by presence;
// which system adds and removes each one is told with that system.

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "engine/Reflect.h"

namespace Game {

/// On the hook: the finger lifted and a shot may start.
struct ReleaseHookComp : Tavro::Ecs::IComponent {
    ENGINE_REFLECT(ReleaseHookComp)
};
/// On the hook: from the start of a shot to the end of its return leg.
struct MoveHookComp : Tavro::Ecs::IComponent {
    ENGINE_REFLECT(MoveHookComp)
};
/// On the hook: rising, until the take or the put.
struct MovingUpComp : Tavro::Ecs::IComponent {
    ENGINE_REFLECT(MovingUpComp)
};
/// On the hook: returning, from the take or the put to the end of the return leg.
struct MovingDownComp : Tavro::Ecs::IComponent {
    ENGINE_REFLECT(MovingDownComp)
};
/// On a marker entity of its own from a take to the next put; while one exists the play window does not lift.
struct DoNotUpdateIndexDownComp : Tavro::Ecs::IComponent {
    ENGINE_REFLECT(DoNotUpdateIndexDownComp)
};
/// On the hook after a put, until the drop placement.
struct DropComp : Tavro::Ecs::IComponent {
    /// The cubes went back into the column of the last take.
    bool placeOnly;
    ENGINE_REFLECT(DropComp, placeOnly)
};
/// On the hook after a put, until the release shake.
struct CubeReleaseComp : Tavro::Ecs::IComponent {
    /// The column that received the cubes.
    int gridX;
    ENGINE_REFLECT(CubeReleaseComp, gridX)
};
/// On the hook when placed cubes must be tested for a blast; removed by the blast in the same frame.
struct BlastComp : Tavro::Ecs::IComponent {
    ENGINE_REFLECT(BlastComp)
};
/// On a blasted cube until its cell has been emptied; while one exists the hook cannot be fired.
struct DestroyNotFinishedComp : Tavro::Ecs::IComponent {
    ENGINE_REFLECT(DestroyNotFinishedComp)
};

class ReleaseHookSerialized : public Tavro::EcsOrvex::SerializedComponent<ReleaseHookComp> {
public:
    TAVRO_SERIALIZED(ReleaseHookSerialized)
};
class MoveHookSerialized : public Tavro::EcsOrvex::SerializedComponent<MoveHookComp> {
public:
    TAVRO_SERIALIZED(MoveHookSerialized)
};
class MovingUpSerialized : public Tavro::EcsOrvex::SerializedComponent<MovingUpComp> {
public:
    TAVRO_SERIALIZED(MovingUpSerialized)
};
class MovingDownSerialized : public Tavro::EcsOrvex::SerializedComponent<MovingDownComp> {
public:
    TAVRO_SERIALIZED(MovingDownSerialized)
};
class DoNotUpdateIndexDownSerialized : public Tavro::EcsOrvex::SerializedComponent<DoNotUpdateIndexDownComp> {
public:
    TAVRO_SERIALIZED(DoNotUpdateIndexDownSerialized)
};
class DropSerialized : public Tavro::EcsOrvex::SerializedComponent<DropComp> {
public:
    TAVRO_SERIALIZED(DropSerialized)
};
class CubeReleaseSerialized : public Tavro::EcsOrvex::SerializedComponent<CubeReleaseComp> {
public:
    TAVRO_SERIALIZED(CubeReleaseSerialized)
};
class BlastSerialized : public Tavro::EcsOrvex::SerializedComponent<BlastComp> {
public:
    TAVRO_SERIALIZED(BlastSerialized)
};
class DestroyNotFinishedSerialized : public Tavro::EcsOrvex::SerializedComponent<DestroyNotFinishedComp> {
public:
    TAVRO_SERIALIZED(DestroyNotFinishedSerialized)
};

}  // namespace Game
