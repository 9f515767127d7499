#pragma once
// Decoded sound data: what a voice of the mixer plays.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Immutable PCM data as 32-bit float frames (one or two interleaved channels) at the clip's own sample rate.
///
/// Clips are shared as std::shared_ptr<const AudioClip>: a voice keeps its clip alive while it plays, so a clip may
/// be dropped by its owner at any time, also while the audio thread is mixing it.
class AudioClip {
public:
    /// Wraps ready samples. Fails (AudioError) when channels is not 1 or 2, sampleRate is not positive, or the
    /// sample count is not a whole number of frames.
    [[nodiscard]] static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                                      std::vector<float> samples);

    /// Reads a clip by its extension: ".wav" (any PCM or float WAV, more than two channels are mixed down to
    /// two) or ".json" (a tone description, see FromToneJson). The clip's name is the file name without the
    /// extension. Fails with an AudioError naming the file.
    [[nodiscard]] static std::shared_ptr<const AudioClip> Load(const std::string& path);
    [[nodiscard]] static std::shared_ptr<const AudioClip> LoadWav(const std::string& path);

    /// Synthesizes a short tone from a JSON description, so that sounds need no recorded files:
    ///   {"frequency": 440, "duration": 0.2, "shape": "sine" | "square" | "triangle" | "saw" | "noise",
    ///    "volume": 0.8, "sampleRate": 44100,
    ///    "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.1}}
    /// Only "frequency" and "duration" are required; volume defaults to 1, shape to "sine", the envelope to none
    /// (full level throughout). Attack, decay and release are seconds and must fit into the duration together;
    /// sustain is the level (0..1) held between decay and release. Noise is seeded, so a clip is the same on every
    /// run. Fails with an AudioError naming `source` (a file name for messages) and the field.
    [[nodiscard]] static std::shared_ptr<const AudioClip> FromToneJson(std::string name, std::string_view json,
                                                                       std::string_view source);

    [[nodiscard]] const std::string& Name() const noexcept { return name_; }
    [[nodiscard]] int SampleRate() const noexcept { return sampleRate_; }
    [[nodiscard]] int Channels() const noexcept { return channels_; }
    [[nodiscard]] std::size_t FrameCount() const noexcept { return samples_.size() / channels_; }
    [[nodiscard]] float Length() const noexcept { return static_cast<float>(FrameCount()) / sampleRate_; }
    /// Interleaved samples, FrameCount() * Channels() of them.
    [[nodiscard]] const std::vector<float>& Samples() const noexcept { return samples_; }

    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace Engine
