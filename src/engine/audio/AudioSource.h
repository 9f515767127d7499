#pragma once
// AudioSource: the scene component that plays clips.

#include <memory>
#include <string>

#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/Fwd.h"

namespace Engine {

/// Plays `clip` through the Audio service.
///
/// `playOnCreate` plays at every activation (OnEnable); deactivation and destruction stop every voice of the
/// source. Changes of `volume`, `pitch` and `loop` reach the playing voices at the next call on the source or at
/// the end of the frame (LateUpdate), whichever comes first; a new `clip` is used from the next Play. `clip` is
/// set from code, or from `clipPath` in scene files.
class AudioSource : public SceneComponent {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnCreate = true;
    /// A clip file relative to the assets folder (".wav" or a ".json" tone, see AudioClip::Load), read once per
    /// path and shared; used while `clip` is null. A file that cannot be read is logged as an error once.
    std::string clipPath;
    ENGINE_REFLECT(AudioSource, volume, pitch, loop, playOnCreate, clipPath)

    AudioSource() = default;
    /// Copies the authored values (Instantiate); the voices stay the target's own.
    AudioSource& operator=(const AudioSource& other);

    /// Starts `clip` from its beginning, replacing what the source's main voice played.
    void Play();
    /// Plays `clip` once beside whatever the source plays.
    void PlayOnce();
    /// Plays `other` once at volume * volumeScale beside whatever the source plays.
    void PlayOnce(std::shared_ptr<const AudioClip> other, float volumeScale = 1.0f);
    void Stop();
    /// A voice of this source (main or one-shot) is still playing.
    [[nodiscard]] bool isPlaying();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Sync();

    AudioChannel channel_;
};

}  // namespace Engine
