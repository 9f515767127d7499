/*
 * Hands the AudioSource on the same object a clip from the assets folder, through a map shared by
 * all instances and keyed by full path.
 */
#include "game/AudioClipMono.h"

#include <map>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/AudioSource.h"

namespace Game {

void AudioClipMono::Awake() {
    auto* source = gameObject()->GetComponent<Engine::AudioSource>();
    if (source == nullptr) {
        Engine::Log::Error("AudioClipMono on '" + gameObject()->name + "' has no AudioSource beside it");
        return;
    }
    // Synthesized tones cost a few milliseconds each; result and effect sounds are made over and over.
    static std::map<std::string, std::shared_ptr<const Engine::AudioClip>> clips;
    const std::string path = Engine::detail::AssetsRoot() + "/" + clipPath;
    auto found = clips.find(path);
    if (found == clips.end()) {
        try {
            // Only a successful load is stored, so a path that raised an AudioError is tried and
            // logged again by the next object that wakes with it.
            found = clips.emplace(path, Engine::AudioClip::Load(path)).first;
        } catch (const Engine::AudioError& error) {
            Engine::Log::Error(std::string("AudioClipMono: ") + error.what());
            return;
        }
    }
    source->clip = found->second;
}

}  // namespace Game
