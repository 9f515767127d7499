#pragma once
// AudioClipMono: gives the AudioSource beside it a clip from the assets folder, so templates can carry sounds
// (scene files cannot name clips). It wakes before the source, so a source that plays on creation plays it.

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"

namespace Game {

class AudioClipMono : public Engine::SceneComponent {
public:
    /// A ".json" tone description or a ".wav" file, relative to the assets folder.
    std::string clipPath;

    /// Sets the clip of the object's AudioSource. Clips are read once per path and shared for the run. A missing
    /// source or an unreadable file is logged as an error and leaves the source as it was.
    void Awake() override;

    ENGINE_REFLECT(AudioClipMono, clipPath)
};

}  // namespace Game

ENGINE_COMPONENT(Game::AudioClipMono, "AudioClipMono", -100);
