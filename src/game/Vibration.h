#pragma once
// Vibration: haptic feedback that respects the player's vibration switch.

#include "core/Timer.h"
#include "engine/services/Haptics.h"

namespace Game {

/// Static only. Main thread only.
class Vibration {
public:
    Vibration() = delete;

    /// True when the device supports haptics and the vibration switch is on. Asks the device first, so the switch
    /// (and with it the save document) is read only on devices with haptics.
    [[nodiscard]] static bool HapticOn();
    /// One haptic of `type` when HapticOn; otherwise nothing.
    static void PlayHaptic(Engine::HapticType type);
    /// For callers that call every frame while something lasts: plays one haptic of `type` (no vibration
    /// fallback) each time the shared 0.1 s timer wraps, while the vibration switch is on. Does not ask the
    /// device whether it supports haptics.
    static void PlayRepeatingHaptic(Engine::HapticType type, float deltaTime);

    /// The shared 0.1 s timer of PlayRepeatingHaptic (made on first use, lives for the run).
    [[nodiscard]] static Tavro::Core::Timer& RepeatTimer();
};

}  // namespace Game
