#pragma once
// LevelEvents: callbacks of one level, shared with the systems by injection.

#include <functional>

namespace Game {

struct LevelEvents {
    /// Raised with the new value of LevelState::paused after each flip; empty until someone subscribes.
    std::function<void(bool)> onPause;
};

}  // namespace Game
