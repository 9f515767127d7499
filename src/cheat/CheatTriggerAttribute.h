#pragma once
// The mark of a cheat trigger: a bool field that a shortcut sets.

#include <type_traits>
#include <vector>

#include "engine/Input.h"

namespace Tavro::Cheat {

/// Marks a bool field in a class's cheat table (see CheatClass); on a field of any other type it is ignored.
struct CheatTriggerAttribute {
    template <class... Keys>
        requires(std::is_same_v<Keys, Engine::KeyCode> && ...)
    explicit CheatTriggerAttribute(Keys... keys) : shortCut{keys...} {}

    std::vector<Engine::KeyCode> shortCut;
};

}  // namespace Tavro::Cheat
