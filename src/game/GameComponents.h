#pragma once
// The component types of the game layer; the composition root registers them after the lower layers' lists.

#include "ecs/TypeList.h"
#include "game/BlastAudioComp.h"
#include "game/CameraMovementSystem.h"
#include "game/ChangeBackMaterialComp.h"
#include "game/CubeLocalMovementCoroutineComp.h"
#include "game/FallingNeighborSystem.h"
#include "game/GameGridComp.h"
#include "game/GameUISystem.h"
#include "game/GridFallComponents.h"
#include "game/GridFallStatusComp.h"
#include "game/ItemGridPlacementSystem.h"
#include "game/LevelEndUISystem.h"
#include "game/MoveCountSystem.h"
#include "game/ObjectiveComponents.h"
#include "game/HookComp.h"
#include "game/HookProjectionComp.h"
#include "game/ItemComp.h"
#include "game/SettingsSystem.h"
#include "game/ShotComponents.h"
#include "game/VerletComponents.h"
#include "game/GridItemComp.h"
#include "game/CubeComp.h"
#include "game/ObjectiveTestComp.h"
#include "game/grid/GridComp.h"
#include "game/grid/GridComponents.h"
#include "tutorial/TutorialComponents.h"

namespace Game {

using GameComponents =
    Tavro::Ecs::TypeList<Tavro::Grid::GridComp, Tavro::Grid::GridPositionComp, Tavro::Grid::GridNodeComp,
                         Tavro::Grid::GridPrefabCanvasComp, ItemComp, HookComp, HookInputFollowComp, ReleaseHookComp,
                         MoveHookComp, MovingUpComp, MovingDownComp, DoNotUpdateIndexDownComp, DropComp,
                         CubeReleaseComp, BlastComp, DestroyNotFinishedComp, GameGridComp, GridFallComp,
                         FallFinishedComp, Tavro::Grid::GridFallStatusComp, Tavro::Grid::GridFallConnectionComp,
                         Tavro::Grid::GridFallGapComp, GridFinishLineObjectComp, NeighborshipComp,
                         CameraMovementComp, MoveCountComp, VerletFixedPointsComp, VerletPhysicsComp,
                         VerletRendererComp, HookProjectionComp, ItemProjectionComp,
                         Tavro::Tutorial::TutorialHandComp, HighlightUIComp, ObjectiveCardComp,
                         ObjectiveUIComp, ObjectiveTypeDataComp, Scripts::MovingObjectiveComp, CheckLevelWinComp,
                         SettingsUIComp, GameUIComp, ContinueButtonComp, RestartButtonComp,
                         CubeLocalMovementCoroutineComp, BlastAudioComp, ChangeBackMaterialComp,
                         GridItemComp, CubeComp, ObjectiveTestComp>;

}  // namespace Game
