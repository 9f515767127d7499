#include "engine/audio/AudioSource.h"

#include <map>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"

namespace Engine {

ENGINE_COMPONENT(AudioSource, "AudioSource");

namespace {

// Keyed by the full path, so hosts over different assets folders never share a clip.
std::shared_ptr<const AudioClip> LoadClip(const std::string& relativePath) {
    static std::map<std::string, std::shared_ptr<const AudioClip>> cache;
    const std::string path = detail::AssetsRoot() + "/" + relativePath;
    if (const auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<const AudioClip> loaded;
    try {
        loaded = AudioClip::Load(path);
    } catch (const AudioError& e) {
        Log::Error(e.what());
    }
    // A failure is cached too, so that it is reported once rather than at every play.
    cache[path] = loaded;
    return loaded;
}

}  // namespace

AudioSource& AudioSource::operator=(const AudioSource& other) {
    SceneComponent::operator=(other);
    clip = other.clip;
    volume = other.volume;
    pitch = other.pitch;
    loop = other.loop;
    playOnCreate = other.playOnCreate;
    clipPath = other.clipPath;
    return *this;
}

void AudioSource::Sync() {
    if (clip == nullptr && !clipPath.empty()) clip = LoadClip(clipPath);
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
