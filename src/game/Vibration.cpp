/*
 * Gates haptics by the player's setting and paces repeated ones with a single timer that all
 * callers advance together.
 */
#include "game/Vibration.h"

#include "game/SettingsSystem.h"

namespace Game {

Tavro::Core::Timer& Vibration::RepeatTimer() {
    static Tavro::Core::Timer timer{0.1f};
    return timer;
}

bool Vibration::HapticOn() { return Engine::Haptics::IsSupported() && SettingsSystem::VibrationOn.V(); }

void Vibration::PlayHaptic(Engine::HapticType type) {
    if (HapticOn()) Engine::Haptics::Play(type);
}

void Vibration::PlayRepeatingHaptic(Engine::HapticType type, float deltaTime) {
    if (!SettingsSystem::VibrationOn.V()) return;
    // Reached only with the switch on, so time spent switched off does not count toward the next
    // pulse.
    if (RepeatTimer().UpdateLooped(deltaTime)) Engine::Haptics::Play(type, false);
}

}  // namespace Game
