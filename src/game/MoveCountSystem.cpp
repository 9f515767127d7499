/*
 * Copies the level's number of moves into the counter once at start and rewrites the label after
 * each change made here.
 */
#include "game/MoveCountSystem.h"

#include <string>

#include "ecs/Filter.h"
#include "game/LevelSettings.h"

namespace Game {

void MoveCountComp::UpdateMoveCountText() {
    if (Engine::Text* text = moveCountText.Get()) text->text = std::to_string(moveCount);
}

void MoveCountComp::DecreaseMoveCount() {
    // There is no lower bound: from 0 the count goes to -1, which still means no moves left.
    moveCount -= 1;
    UpdateMoveCountText();
}

void MoveCountSystem::Awake() {
    const auto handle = Q().Singleton<MoveCountComp>();
    if (!handle.IsValid()) return;  // scenes without a HUD counter (menus, test scenes)
    MoveCountComp& count = handle.ref1();
    const auto settings = GetInjection<LevelSettings>();
    count.moveCount = settings ? settings->moveCount : LevelSettings{}.moveCount;
    count.UpdateMoveCountText();
}

}  // namespace Game
