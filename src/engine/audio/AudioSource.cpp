#include "engine/audio/AudioSource.h"

#include "engine/ComponentRegistry.h"

namespace Engine {

ENGINE_COMPONENT(AudioSource, "AudioSource");

AudioSource& AudioSource::operator=(const AudioSource& other) {
    SceneComponent::operator=(other);
    clip = other.clip;
    volume = other.volume;
    pitch = other.pitch;
    loop = other.loop;
    playOnCreate = other.playOnCreate;
    return *this;
}

void AudioSource::Sync() {
    // The fields are plain data for authoring; the channel only hears about real changes.
    if (channel_.Volume() != volume) channel_.SetVolume(volume);
    if (channel_.Pitch() != pitch) channel_.SetPitch(pitch);
    if (channel_.Loop() != loop) channel_.SetLoop(loop);
    if (channel_.Clip() != clip) channel_.SetClip(clip);
}

void AudioSource::Play() {
    Sync();
    channel_.Play();
}

void AudioSource::PlayOnce() {
    Sync();
    channel_.PlayOnce();
}

void AudioSource::PlayOnce(std::shared_ptr<const AudioClip> other, float volumeScale) {
    Sync();
    channel_.PlayOnce(std::move(other), volumeScale);
}

void AudioSource::Stop() { channel_.Stop(); }

bool AudioSource::isPlaying() {
    Sync();
    return channel_.IsPlaying();
}

void AudioSource::OnEnable() {
    if (playOnCreate) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() { Sync(); }

}  // namespace Engine
