#pragma once
// The board and the play counters of a running level, as the automation dumps them (one JSON object per line).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/World.h"
#include "game/LevelState.h"
#include "levelbuilder/LevelDescription.h"

namespace Play {

/// What a dump line shows of a level at one moment.
struct BoardSnapshot {
    /// One string per grid row, far row first, in the level format's letters: a cube's palette letter ('?' for a
    /// colour the palette lacks), '~' a gap cell, '#' a finish line (or any other occupant), '.' empty.
    std::vector<std::string> board;
    /// The move counter; -1 when the level has none.
    int movesLeft = -1;
    /// Each objective's remaining count, in card order.
    std::vector<int> objectives;
    /// The play window's anchor row; -1 without a grid.
    int indexDown = -1;
    /// The colours the hook carries, in take order.
    std::vector<std::string> hook;
    std::string state;
    /// The HUD's level text ("Level 2"); empty without a HUD.
    std::string hud;

    bool operator==(const BoardSnapshot&) const = default;
};

/// "Game", "LevelComplete", "LevelFailed" or "Start".
[[nodiscard]] std::string_view StateName(Game::LevelState::GameState state) noexcept;

/// Reads the level's world; nothing is changed. Missing parts (no grid, no hook) leave their fields at the
/// defaults above.
[[nodiscard]] BoardSnapshot TakeSnapshot(Tavro::Ecs::World& world, const LevelBuilder::Palette& palette);

/// The snapshot as one line of JSON (no newline), keys in a fixed order: "move" and "column" when given, then
/// "state", "hud", "movesLeft", "objectives", "indexDown", "hook", "board"; "pressed" with the result screen's
/// button when one is about to be pressed; "final": true on the run's last line.
[[nodiscard]] std::string ToJsonLine(const BoardSnapshot& snapshot, std::optional<int> move,
                                     std::optional<int> column, bool final = false, std::string_view pressed = {});

}  // namespace Play
