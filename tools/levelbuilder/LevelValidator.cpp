/*
 * Checks a parsed level against the palette and gathers messages for broken rules instead of
 * stopping at the first, except when the grid has no cells at all. The checks go from the shape of
 * the board through its letters, groups and resting cubes to the play window, objectives and
 * settings. They share one error list and one notion of a cube: a cell whose letter the palette
 * knows. The level is only read, and an empty list tells the caller that it may build.
 */
#include "levelbuilder/LevelValidator.h"

#include <algorithm>

namespace LevelBuilder {

namespace {

// The easing curves are numbered 0 (Linear) .. 22.
constexpr long long kLastEasing = 22;

// Formats a cell for messages, as in "(3, 7)". Unqualified At in this file is this helper; the
// letter of a cell comes from level.At.
std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

std::vector<std::string> Validate(const LevelDescription& level, const Palette& palette) {
    std::vector<std::string> errors;
    auto fail = [&](const std::string& rule, const std::string& detail) {
        errors.push_back(level.file + ": " + rule + ": " + detail);
    };

    // The one early return: without a column and a row there are no cells for the later rules to
    // look at.
    if (level.width < 1 || level.height < 1) {
        fail("board shape", "the grid needs at least one column and one row");
        return errors;
    }
    // A wrong row count or row length is reported but does not end the run. The later loops go by
    // width and height and read through level.At, which answers Empty outside the board.
    if (static_cast<int>(level.board.size()) != level.height)
        fail("board shape", std::to_string(level.board.size()) + " rows for a height of " +
                                std::to_string(level.height));
    for (std::size_t i = 0; i < level.board.size(); ++i)
        if (static_cast<int>(level.board[i].size()) != level.width)
            fail("board shape", "board[" + std::to_string(i) + "] has " + std::to_string(level.board[i].size()) +
                                    " cells for a width of " + std::to_string(level.width));

    // An unknown letter is neither a cube nor Empty, so in the falling check below it stops a cube
    // like any other occupant.
    auto isCube = [&](char c) { return palette.FindLetter(c) != nullptr; };
    for (int y = 0; y < level.height; ++y)
        for (int x = 0; x < level.width; ++x) {
            const char c = level.At(x, y);
            if (c != LevelDescription::Empty && c != LevelDescription::FinishLine && c != LevelDescription::Gap &&
                !isCube(c))
                fail("unknown colour", "letter '" + std::string(1, c) + "' at " + At(x, y));
        }
    for (std::size_t g = 0; g < level.groups.size(); ++g) {
        if (level.groups[g].size() < 2)
            fail("rigid group", "groups[" + std::to_string(g) + "] needs at least two cubes");
        for (std::size_t i = 0; i < level.groups[g].size(); ++i) {
            const CellPos cell = level.groups[g][i];
            if (!isCube(level.At(cell.x, cell.y)))
                fail("rigid group", "groups[" + std::to_string(g) + "] names " + At(cell.x, cell.y) +
                                        ", which holds no cube");
            // Compares only with earlier entries, so a cell named twice gives one message, at its
            // second mention.
            for (std::size_t j = 0; j < i; ++j)
                if (level.groups[g][j] == cell)
                    fail("rigid group", "groups[" + std::to_string(g) + "] names " + At(cell.x, cell.y) + " twice");
        }
    }
    for (std::size_t i = 0; i < level.objectives.size(); ++i)
        for (const std::string& name : level.objectives[i].colours)
            if (!palette.FindName(name))
                fail("unknown colour", "objectives[" + std::to_string(i) + "] wants \"" + name + "\"");

    // Cubes fall away from the hook (toward higher rows), across gap cells, until the next other occupant.
    for (int x = 0; x < level.width; ++x)
        for (int y = 0; y < level.height; ++y) {
            if (!isCube(level.At(x, y))) continue;
            // Only the first cell that is not a gap decides. Going up a column, "A~." fails
            // because A crosses the gap into the free cell, while "A~B" rests. In "AB." only B is
            // reported, since A stops at B. A cube with nothing but gaps up to the last row
            // passes.
            for (int ahead = y + 1; ahead < level.height; ++ahead) {
                const char c = level.At(x, ahead);
                if (c == LevelDescription::Gap) continue;
                if (c == LevelDescription::Empty)
                    fail("board not settled", "the cube at " + At(x, y) + " would fall into " + At(x, ahead));
                break;
            }
        }

    // With followRow 2, emptyHeightCount 3 and maxHeightCount 10, E is 5 and M is 12, so rows 4 ..
    // 14 are needed and the height must be at least 15.
    const int first = level.EntryRow() - 1;
    const int last = level.FarRow() + 2;
    if (first < 0 || last >= level.height)
        fail("play window leaves the grid", "rows " + std::to_string(first) + " .. " + std::to_string(last) +
                                                " (E - 1 .. M + 2) must lie in 0 .. " +
                                                std::to_string(level.height - 1));

    for (int x = 0; x < level.width; ++x) {
        int farthestCube = -1;
        int farthestFinish = -1;
        for (int y = 0; y < level.height; ++y) {
            const char c = level.At(x, y);
            if (isCube(c)) farthestCube = y;
            if (c == LevelDescription::FinishLine) farthestFinish = y;
        }
        // With far row 12 and a cube in row 15, a finish line in row 16 passes and one in row 14
        // fails. The -1 start values make a missing finish line count as nearer than any cube, and
        // let a column without cubes pass.
        if (farthestCube > level.FarRow() && farthestFinish < farthestCube)
            fail("cubes beyond the far row", "column " + std::to_string(x) + " holds a cube in row " +
                                                 std::to_string(farthestCube) + " past the far row " +
                                                 std::to_string(level.FarRow()) + " with no finish line beyond it");
    }

    for (std::size_t i = 0; i < level.objectives.size(); ++i) {
        const LevelObjectiveDescription& o = level.objectives[i];
        // Counts over the whole grid, not just the play window, and adds up the card's colours: 4
        // red and 3 blue cubes allow a count of 1 .. 7 for a card naming both. Each card is
        // counted on its own, so two cards may count the same cubes.
        int matching = 0;
        for (int y = 0; y < level.height; ++y)
            for (int x = 0; x < level.width; ++x)
                if (const PaletteColour* c = palette.FindLetter(level.At(x, y));
                    c && std::find(o.colours.begin(), o.colours.end(), c->name) != o.colours.end())
                    ++matching;
        if (o.count < 1 || o.count > matching)
            fail("objective count", "objectives[" + std::to_string(i) + "] wants " + std::to_string(o.count) +
                                        " of " + std::to_string(matching) + " matching cubes");
    }

    if (level.moveCount < 0) fail("negative moveCount", std::to_string(level.moveCount));

    // The scene loader ignores fields it does not know inside a record, so a misspelt setting would vanish.
    for (const auto& [key, value] : level.gameSettings.items()) {
        const std::string where = "gameSettings." + key;
        if (key == "goingUpEasing" || key == "goingDownEasing") {
            // The type test must come first, because get throws on a value such as a string. A
            // number written as 3.0 is not an integer to the JSON library and is refused.
            if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > kLastEasing)
                fail("game setting", where + " must be an easing number 0 .. " + std::to_string(kLastEasing));
        } else if (key == "inputSpeed") {
            if (!value.is_number() || value.get<double>() <= 0.0) fail("game setting", where + " must be above 0");
        } else if (key == "blastDelay" || key == "delayAfterBlast" || key == "dropDelay") {
            if (!value.is_number() || value.get<double>() < 0.0) fail("game setting", where + " must be 0 or more");
        } else {
            fail("game setting", "unknown setting '" + key + "'");
        }
    }
    return errors;
}

}  // namespace LevelBuilder
