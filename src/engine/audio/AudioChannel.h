#pragma once
// The voices of one sound source: what the AudioSource component wraps.

#include <memory>
#include <vector>

#include "engine/audio/Fwd.h"

namespace Engine {

/// One source's clip, volume, pitch and loop, and the voices it started through the Audio service.
///
/// Play restarts the source's main voice; PlayOnce adds a one-shot voice that never loops and leaves the main
/// voice alone. Volume and pitch changes reach every voice still playing. Stop and the destructor stop them all.
/// Main thread only; not copyable (two owners would stop each other's voices).
class AudioChannel {
public:
    AudioChannel() = default;
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    [[nodiscard]] const std::shared_ptr<const AudioClip>& Clip() const noexcept { return clip_; }
    /// Takes effect at the next Play; a playing main voice goes on with its clip.
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }

    [[nodiscard]] float Volume() const noexcept { return volume_; }
    void SetVolume(float volume);
    [[nodiscard]] float Pitch() const noexcept { return pitch_; }
    void SetPitch(float pitch);
    [[nodiscard]] bool Loop() const noexcept { return loop_; }
    /// Applies to the playing main voice too, so switching it off lets the voice end at the clip's end.
    void SetLoop(bool loop);

    /// Starts the clip from its beginning on the main voice (stopping the previous one). Nothing without a clip.
    void Play();
    /// Plays `clip` (the source's clip when null) once at volume * volumeScale, beside whatever plays.
    void PlayOnce(std::shared_ptr<const AudioClip> clip = nullptr, float volumeScale = 1.0f);
    void Stop();
    /// Whether the main voice or any one-shot is still playing.
    [[nodiscard]] bool IsPlaying();

private:
    struct OneShot {
        VoiceId id;
        float volumeScale;
    };
    void DropEnded();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace Engine
