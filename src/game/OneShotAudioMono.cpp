/*
 * Plays one tone through the AudioSource on its own object and then destroys that object. Start
 * takes the clip from a cache shared by all instances, and Update polls the source until it is
 * silent. If the source or clip is missing, Start plays nothing and leaves the removal to Update.
 */
#include "game/OneShotAudioMono.h"

#include <map>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/AudioSource.h"

namespace Game {

namespace {

std::shared_ptr<const Engine::AudioClip> LoadTone(const std::string& path) {
    // Every blast makes one of these objects: synthesize each tone once.
    static std::map<std::string, std::shared_ptr<const Engine::AudioClip>> clips;
    const std::string full = Engine::detail::AssetsRoot() + "/" + path;
    if (auto found = clips.find(full); found != clips.end()) return found->second;
    std::shared_ptr<const Engine::AudioClip> clip;
    try {
        clip = Engine::AudioClip::Load(full);
    } catch (const Engine::AudioError& error) {
        Engine::Log::Error(error.what());
    }
    // A failed load is stored as null too, so a bad path is logged once and not read again.
    clips.emplace(full, clip);
    return clip;
}

}  // namespace

void OneShotAudioMono::Start() {
    started_ = true;
    auto* source = gameObject()->GetComponent<Engine::AudioSource>();
    std::shared_ptr<const Engine::AudioClip> clip = tone.empty() ? nullptr : LoadTone(tone);
    if (source == nullptr || clip == nullptr) return;
    source->clip = std::move(clip);
    source->Play();
}

void OneShotAudioMono::Update() {
    // Before Start has run the source is still silent, and the test below would destroy the object
    // too early.
    if (!started_) return;
    auto* source = gameObject()->GetComponent<Engine::AudioSource>();
    if (source == nullptr || !source->isPlaying()) Engine::Destroy(gameObject());
}

}  // namespace Game
