#pragma once
// TutorialHandComp: the on-screen hand pointer of a tutorial.

#include "ecs/ComponentInfo.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/ui/Image.h"

#include <string>

namespace Tavro::Tutorial {

/// The hand lives on a screen-space overlay canvas, so its world position is in screen pixels. The finger image's
/// object is what shows or hides the hand; `clickEffect` is shown only while the hand presses. TutorialUtils
/// drives it; every reference may be missing, and an operation that needs a missing one skips that part.
struct TutorialHandComp : Ecs::IComponent {
    Engine::Ref<Engine::RectTransform> rectTransform;
    Engine::Ref<Engine::Image> fingerImage;
    /// Sprite of the hovering hand (a PNG path, as Engine::Image::sprite).
    std::string idle;
    /// Sprite of the pressing hand.
    std::string down;
    Engine::Ref<Engine::GameObject> clickEffect;

    ENGINE_REFLECT(TutorialHandComp, rectTransform, fingerImage, idle, down, clickEffect)
};

}  // namespace Tavro::Tutorial
