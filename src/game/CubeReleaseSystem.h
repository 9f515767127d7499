#pragma once
// CubeReleaseSystem: after a put, shakes the receiving column's models, the new cubes and the old ones alike.

#include "ecs/Entity.h"
#include "ecs/SystemBase.h"
#include "engine/Enumerator.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Game {

struct HookComp;

class CubeReleaseSystem : public Tavro::Ecs::SystemBase {
public:
    static constexpr float kShakeDuration = 0.5f;
    static constexpr float kShakeStrength = 0.1f;

    /// Starts the shake of every column a put left a CubeReleaseComp for (and removes it), then steps every
    /// running shake once; a shake that has ended loses its component. New shakes take their first step at once.
    void Update();
    /// Shakes the carried cubes and the occupants of `columnIndex` from one row before the entry row to two rows
    /// beyond the far row. Only the carried cubes without a grid entity.
    void ShakeCubesInColumn(int columnIndex, const HookComp& hookComp);
    /// The model rises by `strength` in a quarter of `duration`, falls to `strength` below its start in half of
    /// it and returns in the last quarter, along the parent's vertical axis. Each phase sets its end point exactly
    /// in the step after it was reached and waits one more step before the next begins. The transform is
    /// borrowed; the shake stops once it is gone.
    [[nodiscard]] static Engine::Enumerator ShakePos(Engine::Ref<Engine::Transform> transform, float duration,
                                                     float strength);

private:
    /// Puts a new shake of the entity's model (its first child) on it; nothing for an entity without a model.
    void StartShake(Tavro::Ecs::Entity entity);
};

}  // namespace Game
