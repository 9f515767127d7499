#pragma once

#include "ecs/SystemBase.h"

namespace Tavro::UI {

/// Turns pending currency into particles. Per frame: the highest priority among active spawners (those whose
/// currency has a pending amount or that have particles in flight) is found, then every unpaused spawner of that
/// priority spawns pending / currencyPerCurrencyParticle particles, the last carrying the remainder. A particle
/// is instantiated from the prefab under the container at the spawn point and flies curved to the target; on
/// arrival its amount is shown and taken off the spawner's count (when those entities still live). Arrived
/// particles are left to their template (a timed destruction, say).
///
/// Limits: a frame spawns at most kMaxParticlesPerFrame particles per spawner (the last carrying the rest), and
/// at most the largest 32-bit amount; what is beyond stays pending for later frames (logged once as a warning).
class CurrencyUISystem : public Ecs::SystemBase {
public:
    static constexpr int kMaxParticlesPerFrame = 50;

    void Update();

private:
    bool overflowLogged_ = false;
};

}  // namespace Tavro::UI
