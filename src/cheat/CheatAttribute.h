#pragma once
// The mark of a cheat field or method: its shortcut keys.

#include <type_traits>
#include <vector>

#include "engine/Input.h"

namespace Tavro::Cheat {

/// Marks a field or a method in a class's cheat table (see CheatClass). Constant data: the keys are given once.
struct CheatAttribute {
    template <class... Keys>
        requires(std::is_same_v<Keys, Engine::KeyCode> && ...)
    explicit CheatAttribute(Keys... keys) : shortCut{keys...} {}

    std::vector<Engine::KeyCode> shortCut;
};

}  // namespace Tavro::Cheat
