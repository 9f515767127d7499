/*
 * Passes one source's settings on to the voices it started and keeps their ids: main_ for the
 * restartable voice, oneShots_ for the rest. Setters store the value for later plays and push it
 * to the running voices. Ended one-shots are dropped when PlayOnce or IsPlaying is called.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace Engine {

AudioChannel::~AudioChannel() { Stop(); }

void AudioChannel::SetVolume(float volume) {
    volume_ = volume;
    Audio::SetVolume(main_, volume_);
    // Each shot keeps its own scale, so volume 0.5 with scale 0.4 gives 0.2.
    for (const OneShot& shot : oneShots_) Audio::SetVolume(shot.id, volume_ * shot.volumeScale);
}

void AudioChannel::SetPitch(float pitch) {
    pitch_ = pitch;
    Audio::SetPitch(main_, pitch_);
    for (const OneShot& shot : oneShots_) Audio::SetPitch(shot.id, pitch_);
}

void AudioChannel::SetLoop(bool loop) {
    loop_ = loop;
    Audio::SetLoop(main_, loop_);
}

void AudioChannel::Play() {
    Audio::Stop(main_);
    main_ = Audio::Play(clip_, {.volume = volume_, .pitch = pitch_, .loop = loop_});
}

void AudioChannel::PlayOnce(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    DropEnded();
    const VoiceId id =
        Audio::Play(clip ? std::move(clip) : clip_, {.volume = volume_ * volumeScale, .pitch = pitch_, .loop = false});
    // Id 0 means that nothing was started, as when neither clip exists.
    if (id != 0) oneShots_.push_back({id, volumeScale});
}

void AudioChannel::Stop() {
    Audio::Stop(main_);
    main_ = 0;
    for (const OneShot& shot : oneShots_) Audio::Stop(shot.id);
    oneShots_.clear();
}

bool AudioChannel::IsPlaying() {
    DropEnded();
    return Audio::IsPlaying(main_) || !oneShots_.empty();
}

void AudioChannel::DropEnded() {
    std::erase_if(oneShots_, [](const OneShot& shot) { return !Audio::IsPlaying(shot.id); });
}

}  // namespace Engine
