/*
 * Sends haptic requests to a registered back end, or to a built-in recorder when none is
 * registered. The choice is made anew on every call, so a change of back end takes effect at once.
 * The recorder stores and logs requests without playing anything, and a startup hook restores this
 * default state.
 */
#include "engine/services/Haptics.h"

#include <string>

#include "engine/Log.h"
#include "engine/StartupHooks.h"

namespace Engine {

namespace {
IHaptics* gBackend = nullptr;
}  // namespace

const char* ToString(HapticType type) noexcept {
    switch (type) {
        case HapticType::Selection: return "Selection";
        case HapticType::Success: return "Success";
        case HapticType::Warning: return "Warning";
        case HapticType::Failure: return "Failure";
        case HapticType::LightImpact: return "LightImpact";
        case HapticType::MediumImpact: return "MediumImpact";
        case HapticType::HeavyImpact: return "HeavyImpact";
        case HapticType::None: break;
    }
    // Reached for None and for a value outside the enum, so the result is never null.
    return "None";
}

void RecordingHaptics::Play(HapticType type, bool fallbackToVibration) {
    calls_.push_back({type, fallbackToVibration});
    Log::Info(std::string("[Haptics] Play ") + ToString(type));
}

void RecordingHaptics::Clear() noexcept { calls_.clear(); }

bool Haptics::IsSupported() { return (gBackend ? *gBackend : static_cast<IHaptics&>(Recorder())).IsSupported(); }

void Haptics::Play(HapticType type, bool fallbackToVibration) {
    (gBackend ? *gBackend : static_cast<IHaptics&>(Recorder())).Play(type, fallbackToVibration);
}

// Built on first use, so it is available however early the first caller runs.
RecordingHaptics& Haptics::Recorder() {
    static RecordingHaptics recorder;
    return recorder;
}

void Haptics::SetBackend(IHaptics* backend) noexcept { gBackend = backend; }

void Haptics::ResetForTests() {
    gBackend = nullptr;
    // Clear empties only the call list, so the supported flag is reset separately.
    Recorder().Clear();
    Recorder().SetSupported(false);
}

}  // namespace Engine

// A new player boot (a new test host) starts with a fresh recorder.
ENGINE_STARTUP_HOOK(Engine::StartupStage::Earliest, -10000, &Engine::Haptics::ResetForTests);
