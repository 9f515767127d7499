/*
 * Copies the running level out of its entity world into a plain BoardSnapshot, and prints such a
 * snapshot as a line of JSON. TakeSnapshot fills the fields from the world's injections and from
 * queries over its components, and LetterOf turns each grid cell into a character. ToJsonLine
 * reads nothing but the snapshot and its arguments, so a line can still be made after the world
 * has moved on.
 */
#include "play/BoardDump.h"

#include "ecs/Filter.h"
#include "ecs/FilterExtensions.h"
#include "game/GameGridComp.h"
#include "game/GameUISystem.h"
#include "game/GridFallComponents.h"
#include "game/HookComp.h"
#include "game/ItemComp.h"
#include "game/ItemGridPlacementSystem.h"
#include "game/LevelSettings.h"
#include "game/MoveCountSystem.h"
#include "game/grid/GridComp.h"

namespace Play {

namespace {

using Tavro::Ecs::Entity;
using Tavro::Ecs::FilterExtensions::Q;

// The order of the tests matters: a null handle means an empty cell, and components are asked for
// once the entity is known to be alive. An occupant with an ItemComp shows as a cube even if it
// also has a gap component.
char LetterOf(Entity occupant, const LevelBuilder::Palette& palette) {
    if (occupant.IsNull()) return LevelBuilder::LevelDescription::Empty;
    // A cell that still names a destroyed entity is a fault of the board; it shows as '?'.
    if (!occupant.IsAlive()) return '?';
    if (occupant.HasComponent<Game::ItemComp>()) {
        const LevelBuilder::PaletteColour* colour = palette.FindName(occupant.GetComponent<Game::ItemComp>().itemType);
        return colour != nullptr ? colour->letter : '?';
    }
    if (occupant.HasComponent<Tavro::Grid::GridFallGapComp>()) return LevelBuilder::LevelDescription::Gap;
    return LevelBuilder::LevelDescription::FinishLine;
}

}  // namespace

std::string_view StateName(Game::LevelState::GameState state) noexcept {
    switch (state) {
        case Game::LevelState::GameState::Game: return "Game";
        case Game::LevelState::GameState::LevelComplete: return "LevelComplete";
        case Game::LevelState::GameState::LevelFailed: return "LevelFailed";
        case Game::LevelState::GameState::Start: return "Start";
    }
    // Reached by a value that no case names. The switch has no default, so a compiler can warn
    // when an enumerator is added without a name here.
    return "Unknown";
}

BoardSnapshot TakeSnapshot(Tavro::Ecs::World& world, const LevelBuilder::Palette& palette) {
    BoardSnapshot snapshot;
    if (const auto levelState = world.GetInjection<Game::LevelState>()) snapshot.state = StateName(levelState->state);
    if (const auto settings = world.GetInjection<Game::LevelSettings>())
        for (const Game::LevelObjective& objective : settings->objectives)
            snapshot.objectives.push_back(objective.count);
    // A later match overwrites an earlier one, and a HUD without a text object leaves the field as
    // it was.
    Q(world).For([&](Game::GameUIComp& hud) {
        if (hud.levelNoText) snapshot.hud = hud.levelNoText->text;
    });
    Q(world).For([&](Game::MoveCountComp& moves) { snapshot.movesLeft = moves.moveCount; });
    Q(world).For([&](Tavro::Grid::GridComp& grid, Game::GameGridComp& window) {
        snapshot.indexDown = window.indexDown;
        const auto size = grid.Description().size;
        snapshot.board.assign(static_cast<std::size_t>(size.y), std::string(static_cast<std::size_t>(size.x), '.'));
        for (int y = 0; y < size.y; ++y) {
            // Grid row 0 goes to the last string. With size.y 5, y 0 fills board[4] and y 4 fills
            // board[0].
            std::string& row = snapshot.board[static_cast<std::size_t>(size.y - 1 - y)];
            for (int x = 0; x < size.x; ++x) row[static_cast<std::size_t>(x)] = LetterOf(grid.GetCell(x, y), palette);
        }
    });
    Q(world).For([&](Game::HookComp& hook) {
        // Cleared per hook, so a second hook replaces the first one's colours instead of adding to
        // them.
        snapshot.hook.clear();
        if (hook.carryingEntities == nullptr) return;
        for (Entity cube : *hook.carryingEntities)
            snapshot.hook.push_back(cube.IsAlive() && cube.HasComponent<Game::ItemComp>()
                                        ? cube.GetComponent<Game::ItemComp>().itemType
                                        : std::string("?"));
    });
    return snapshot;
}

std::string ToJsonLine(const BoardSnapshot& snapshot, std::optional<int> move, std::optional<int> column,
                       bool final, std::string_view pressed) {
    LevelBuilder::Json line = LevelBuilder::Json::object();
    // This tests whether a value was given, not whether it is zero: move 0, the line for the
    // opening board, is written as "move": 0.
    if (move) line["move"] = *move;
    if (column) line["column"] = *column;
    line["state"] = snapshot.state;
    line["hud"] = snapshot.hud;
    line["movesLeft"] = snapshot.movesLeft;
    line["objectives"] = snapshot.objectives;
    line["indexDown"] = snapshot.indexDown;
    line["hook"] = snapshot.hook;
    line["board"] = snapshot.board;
    if (!pressed.empty()) line["pressed"] = pressed;
    if (final) line["final"] = true;
    return line.dump();
}

}  // namespace Play
