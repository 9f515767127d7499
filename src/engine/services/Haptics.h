#pragma once
// Haptic feedback. Desktops have none, so the default back end only records (and logs) what it was asked.

#include <vector>

namespace Engine {

enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None };

[[nodiscard]] const char* ToString(HapticType type) noexcept;

struct HapticCall {
    HapticType type = HapticType::None;
    bool fallbackToVibration = false;
};

/// A haptics back end. Main thread only.
class IHaptics {
public:
    virtual ~IHaptics() = default;
    [[nodiscard]] virtual bool IsSupported() = 0;
    /// One haptic of type; fallbackToVibration asks for a plain vibration where the type is not available.
    virtual void Play(HapticType type, bool fallbackToVibration) = 0;
};

/// The default back end: answers IsSupported with its setting (false unless a test changes it) and records every
/// Play, whatever IsSupported says, logging "[Haptics] Play <type>".
class RecordingHaptics final : public IHaptics {
public:
    [[nodiscard]] bool IsSupported() override { return supported_; }
    void Play(HapticType type, bool fallbackToVibration) override;

    void SetSupported(bool supported) noexcept { supported_ = supported; }
    /// Every Play so far, oldest first; valid until the next Play or Clear.
    [[nodiscard]] const std::vector<HapticCall>& Calls() const noexcept { return calls_; }
    void Clear() noexcept;

private:
    bool supported_ = false;
    std::vector<HapticCall> calls_;
};

/// The process-wide haptics entry point that game code calls.
class Haptics {
public:
    [[nodiscard]] static bool IsSupported();
    static void Play(HapticType type, bool fallbackToVibration = true);

    /// The default recorder; lives for the whole run.
    [[nodiscard]] static RecordingHaptics& Recorder();
    /// Routes calls to backend (borrowed: it must outlive its use; null returns to the recorder).
    static void SetBackend(IHaptics* backend) noexcept;
    /// The recorder cleared and unsupported again, and the recorder back in place.
    static void ResetForTests();
};

}  // namespace Engine
