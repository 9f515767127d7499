/*
 * Applies one reading of the finger to every cube with a transform: first the drag, then the
 * effects of touching, holding and lifting.
 */
#include "game/TempSystem.h"

#include "bridge/TransformComp.h"
#include "ecs/Filter.h"
#include "engine/Time.h"
#include "engine/services/Haptics.h"
#include "game/CubeComp.h"
#include "game/Vibration.h"
#include "input/FingerInput.h"
#include "tween/EntityTweenExtensions.h"
#include "tween/JumpInterpolationExtension.h"
#include "tween/TweenRunner.h"

namespace Game {

void TempSystem::MoveCube() {
    const Tavro::Input::Finger finger = Tavro::Input::FingerInput::Default();
    // Stays zero over the UI, so the cubes keep their place while the loop still runs.
    Engine::Vector3 movement{};
    if (!finger.onUI) {
        const Engine::Vector2 delta = finger.DeltaInch();
        // Screen y becomes world z, and height is left alone. A delta of (0.5, 0.25) inches with
        // speed 4 moves a cube by (2, 0, 1).
        movement = {delta.x, 0.0f, delta.y};
    }
    Q().For([&](Tavro::Ecs::Entity entity, CubeComp& cube, Tavro::EcsOrvex::TransformComp& transform) {
        transform.transform->SetPosition(transform.transform->position() + movement * cube.speed);
        // Completing the old tween at touch-down ends a hop still in progress before the drag goes
        // on.
        if (finger.downThisFrame && !finger.onUI) {
            Vibration::PlayHaptic(Engine::HapticType::HeavyImpact);
            (void)Tavro::Tween::EntityTweenExtensions::ForceCompleteTween(entity);
        }
        if (finger.downNoUI()) Vibration::PlayRepeatingHaptic(Engine::HapticType::LightImpact, Engine::Time::Delta());
        if (finger.upThisFrame && !finger.onUI)
            Tavro::Tween::Jump(*Tavro::Tween::EntityTweenExtensions::Tween(entity, false), 1.0f, {0.0f, 2.0f, 0.0f});
    });
}

}  // namespace Game
