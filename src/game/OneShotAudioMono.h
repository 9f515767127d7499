#pragma once
// OneShotAudioMono: a sound object that plays a synthesized tone once and then removes itself.

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"

namespace Game {

/// On a sound template beside an AudioSource (authored with playOnCreate off). At Start, after whoever made the
/// object has set its pitch, the tone file `tone` (assets-relative, a tone description) becomes the source's clip
/// and plays; once nothing plays any more the object destroys itself. A missing or bad file is logged and the
/// object removes itself at once. Clips are read once per path.
class OneShotAudioMono : public Engine::SceneComponent {
public:
    std::string tone;

    void Start() override;
    void Update() override;

    ENGINE_REFLECT(OneShotAudioMono, tone)

private:
    bool started_ = false;
};

}  // namespace Game

ENGINE_COMPONENT(Game::OneShotAudioMono, "OneShotAudioMono");
