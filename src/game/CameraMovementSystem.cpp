/*
 * Steps the play window over empty rows and lets the cameras glide after it. Awake sets a camera's
 * target to where it stands; later, Update and ForceCameraMovement shift the targets by the same
 * rows as the window's indexDown, and only the smoothing in Update moves a transform. Window and
 * targets must change together, or the view drifts off the rows in play.
 */
#include "game/CameraMovementSystem.h"

#include <algorithm>

#include "bridge/TransformComp.h"
#include "ecs/Filter.h"
#include "engine/Time.h"
#include "game/GameGridComp.h"
#include "game/HookComp.h"
#include "game/ShotComponents.h"
#include "game/grid/GridComp.h"

namespace Game {

using Tavro::Ecs::Entity;
using Tavro::EcsOrvex::TransformComp;
using Tavro::Grid::GridComp;

void CameraMovementSystem::Awake() {
    const Entity follow = Q().Include<HookInputFollowComp>().Singleton();
    Q().For([&](TransformComp& transform, CameraMovementComp& camera) {
        camera.targetPos = transform.transform->position();
        camera.followingEntities.assign(1, follow);
    });
}

void CameraMovementSystem::Update() {
    int s = 0;
    if (Q().Include<DoNotUpdateIndexDownComp>().IsEmpty()) {
        const auto grid = Q().Singleton<GridComp, GameGridComp>();
        if (grid.IsValid()) {
            GameGridComp& window = grid.ref2();
            // With 20 rows and the far row at 14, the cap below is 20 - 3 - 14 = 3: the far row
            // ends at 17 and a scan two rows past it reads row 19, the last.
            s = FindSpaceBetweenEmptyHeightAndFirstRow(grid.ref1(), window);
            // The scans reach two rows past the far row; keep them on the board.
            s = std::min(s, grid.ref1().Description().size.y - 3 - window.FarRow());
            // The cap turns negative near the end of the board; s then goes back to 0 so the
            // targets do not move while the window stays.
            if (s > 0) window.indexDown += s;
            else s = 0;
        }
    }
    const float dt = Engine::Time::Delta();
    Q().For([&](TransformComp& transform, CameraMovementComp& camera) {
        camera.targetPos.y += static_cast<float>(s);
        Engine::Transform* t = transform.transform.Get();
        if (!t) return;
        t->SetPosition(
            Engine::Vector3::SmoothDamp(t->position(), camera.targetPos, camera.velocity, kSmoothTime, kMaxSpeed, dt));
    });
}

int CameraMovementSystem::FindSpaceBetweenEmptyHeightAndFirstRow(const GridComp& gridComp,
                                                                 const GameGridComp& gameGridComp) {
    const int entry = gameGridComp.EntryRow();
    const int width = gridComp.Description().size.x;
    // With entry row 4 and the first occupant in row 7 the result is 3. An empty window gives 0,
    // so it does not run on over a bare board.
    for (int i = entry; i < gameGridComp.FarRow(); ++i)
        for (int j = 0; j < width; ++j)
            if (!gridComp.IsEmpty(j, i)) return i - entry;
    return 0;
}

// Needs a grid entity; DropSystem calls it only after finding one. Transforms stay put here and
// follow in the next Update.
void CameraMovementSystem::ForceCameraMovement(int spaceBetweenEmptyHeightAndFirstRow) {
    const auto grid = Q().Singleton<GameGridComp>();
    grid.ref1().indexDown += spaceBetweenEmptyHeightAndFirstRow;
    const float lift = static_cast<float>(spaceBetweenEmptyHeightAndFirstRow);
    Q().For([lift](CameraMovementComp& camera) { camera.targetPos.y += lift; });
}

}  // namespace Game
