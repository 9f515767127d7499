#pragma once
// LevelState: the per-level play state, made new for every level and shared with the systems by injection.

#include <cstdint>

#include "engine/Reflect.h"

namespace Game {

struct LevelState {
    enum class GameState : std::int32_t { Game = 0, LevelComplete = 1, LevelFailed = 2, Start = 3 };

    /// Flipped by the settings button; the frame step skips the gameplay systems while it is set.
    bool paused = false;
    GameState state = GameState::Game;
    /// The engine's fixed steps counted before this frame's frame step.
    int nFixedUpdateCall = 0;
    /// Set by the grid fall each frame: its last pass moved nothing.
    bool gridFallFinished = false;
    /// Set by the grid fall when a fall starts; the falling-neighbour pass clears it.
    bool isFallingStartedThisFrame = false;

    ENGINE_REFLECT(LevelState, paused, state, nFixedUpdateCall, gridFallFinished, isFallingStartedThisFrame)
};

}  // namespace Game
