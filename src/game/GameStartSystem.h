#pragma once
// GameStartSystem: holds the level in Start while the hook and its aim point slide into place.

#include "ecs/SystemBase.h"
#include "engine/Enumerator.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"

namespace Game {

class GameStartSystem : public Tavro::Ecs::SystemBase {
public:
    static constexpr float kSlideDistance = 3.0f;

    /// State = Start; the hook and then the aim point are moved 3 units back along the camera's up (pitched by the
    /// main camera's x angle; no pitch without a main camera) and slide to where they were authored. A missing hook
    /// or aim point is not slid.
    void Awake();
    /// Eases `transform` from startLocalPos to endLocalPos over 1 s of scaled time, lands it exactly, waits a
    /// frame, then sets the state to Game unless the level has already ended meanwhile.
    Engine::Enumerator StartRoutine(Engine::Ref<Engine::Transform> transform, Engine::Vector3 startLocalPos,
                                    Engine::Vector3 endLocalPos);
};

}  // namespace Game
