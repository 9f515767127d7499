#pragma once
// State-driven looks: a sprite (and colour) per UI state, an object per state, and a text label.

#include <string>
#include <vector>

#include "ecs/ComponentInfo.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tavro::UI {

/// The image an element shows; filled at binding from the object or its children when not authored.
struct ImageComp : Ecs::IComponent {
    Engine::Ref<Engine::Image> image;
    ENGINE_REFLECT(ImageComp, image)
};

/// Entry i is shown in state i (0 Active, 1 Inactive, then custom states); `colors` is optional (empty: the
/// colour is left alone). A state without an entry is a configuration error: std::out_of_range when it is shown.
struct ImageSpriteSwapperComp : Ecs::IComponent {
    std::vector<std::string> sprites;
    std::vector<Engine::Color> colors;
    ENGINE_REFLECT(ImageSpriteSwapperComp, sprites, colors)
};

/// `active` is shown exactly in state 0, `inactive` exactly in state 1 (a custom state hides both).
struct GameObjectActiveToggleComp : Ecs::IComponent {
    Engine::Ref<Engine::GameObject> active;
    Engine::Ref<Engine::GameObject> inactive;
    ENGINE_REFLECT(GameObjectActiveToggleComp, active, inactive)
};

/// A text label; filled at binding from the object or its children when not authored.
struct TextComp : Ecs::IComponent {
    Engine::Ref<Engine::Text> textLabel;

    /// The label's text; NullReferenceError when the label is gone.
    [[nodiscard]] const std::string& text() const { return textLabel->text; }
    void SetText(std::string value) const { textLabel->text = std::move(value); }

    ENGINE_REFLECT(TextComp, textLabel)
};

}  // namespace Tavro::UI
