#pragma once
// GameSettings: the tuning of the hook shot and the blast, shared by every level that does not author its own.

#include "engine/Reflect.h"
#include "tween/Easing.h"

namespace Game {

struct GameSettings {
    Tavro::Tween::Easing::EaseEnum goingUpEasing = Tavro::Tween::Easing::EaseEnum::Linear;
    Tavro::Tween::Easing::EaseEnum goingDownEasing = Tavro::Tween::Easing::EaseEnum::Linear;
    /// Scene units per second of the hook's flights.
    float inputSpeed = 20.0f;
    /// Seconds before a blasted cube is collected.
    float blastDelay = 0.3f;
    /// Seconds between collecting a cube and emptying its cell.
    float delayAfterBlast = 0.5f;
    float dropDelay = 0.3f;

    ENGINE_REFLECT(GameSettings, goingUpEasing, goingDownEasing, inputSpeed, blastDelay, delayAfterBlast, dropDelay)
};

}  // namespace Game
