#pragma once
// The software mixer: voices with volume, pitch (by resampling) and loop, summed into stereo float frames.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Fwd.h"

namespace Engine {

/// How a voice starts; volume and pitch can change while it plays.
struct VoiceSettings {
    float volume = 1.0f;  ///< 0..1, clamped
    float pitch = 1.0f;   ///< playback speed: 1.5 plays 1.5 times as fast and a fifth higher; below 0 counts as 0
    bool loop = false;
};

/// Sums voices into interleaved stereo float frames at the output rate.
///
/// Thread-safe: every member takes one internal lock, so the audio thread may Mix while the main thread starts,
/// stops and changes voices. A voice ends by itself at the end of a non-looping clip; after that IsPlaying is false
/// and its id is never reused. Calls naming an unknown or ended voice do nothing.
class Mixer {
public:
    explicit Mixer(int outputRate);

    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    [[nodiscard]] int OutputRate() const;
    /// Changes the output rate (the device may open at another rate than asked); playing voices keep their place.
    void SetOutputRate(int outputRate);

    /// Starts a voice on `clip` (kept alive by the voice). A null clip starts nothing and returns 0.
    [[nodiscard]] VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
    void Stop(VoiceId id);
    void StopAll();
    [[nodiscard]] bool IsPlaying(VoiceId id) const;
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    [[nodiscard]] std::size_t VoiceCount() const;

    /// Applies to every voice at mix time; 0..1, clamped (NaN counts as 0).
    void SetMasterVolume(float volume);
    [[nodiscard]] float MasterVolume() const;

    /// Writes `frames` stereo frames (2 * frames floats) into `out`, overwriting it, and advances every voice.
    /// The sum is clamped to -1..1.
    void Mix(float* out, std::size_t frames);

    /// What Mix produced since the last ResetMonitor: frames mixed and the largest absolute sample. Lets a test
    /// see what a real device was fed.
    struct Monitor {
        std::uint64_t frames = 0;
        float peak = 0.0f;
    };
    [[nodiscard]] Monitor ReadMonitor() const;
    void ResetMonitor();

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        double position;  // in clip frames; fractional between samples
        float volume;
        float pitch;
        bool loop;
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // Adds one voice into out; false when the voice reached its end.
    bool MixVoice(Voice& voice, float* out, std::size_t frames) const;

    mutable std::mutex mutex_;
    int outputRate_;
    float master_ = 1.0f;
    VoiceId lastId_ = 0;
    std::vector<Voice> voices_;
    Monitor monitor_;
};

}  // namespace Engine
