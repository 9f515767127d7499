/*
 * Declares the game layer's types without defining them, so a header can use them in pointers,
 * references and function signatures without including their headers. Code that creates one, reads
 * a member or needs its size must include the full definition. Each name must stay in the
 * namespace of its definition, because the same name declared elsewhere is a separate type.
 */
#pragma once
// Forward declarations of the game layer (the grid package has its own in grid/Fwd.h).

namespace Game {

struct ItemComp;
class ItemSerialized;
struct HookComp;
class HookSerialized;
struct HookInputFollowComp;
class HookInputFollowSerialized;
struct ReleaseHookComp;
struct MoveHookComp;
struct MovingUpComp;
struct MovingDownComp;
struct DoNotUpdateIndexDownComp;
struct DropComp;
struct CubeReleaseComp;
struct BlastComp;
struct DestroyNotFinishedComp;
// A Comp is the runtime data and its Serialized class the authoring side, as with
// GameGridSerialized, which derives from SerializedComponent<GameGridComp>.
struct GameGridComp;
class GameGridSerialized;
struct ListExt;
class ObjectiveSystem;
class ObjectiveData;
struct ObjectiveCardComp;
class ObjectiveCardSerialized;
struct ObjectiveUIComp;
class ObjectiveUISerialized;
struct ObjectiveTypeDataComp;
class ObjectiveTypeDataSerialized;
struct CheckLevelWinComp;
struct Spring;
class WorldUIMovementInterpolationCustom;
class LevelEndDetectionSystem;
class LevelEndUISystem;
struct ContinueButtonComp;
class ContinueButtonSerialized;
struct RestartButtonComp;
class RestartButtonSerialized;
class GameUISystem;
struct GameUIComp;
class GameUISerialized;
class SettingsSystem;
struct SettingsUIComp;
class SettingsUISerialized;
class Vibration;
class LevelAnalytics;
// Test scenes and scratch pieces.
class GridLevelController;
class GridPrefabReferences;
struct GridItemComp;
class GridItemSerialized;
class GridFallExampleSystem;
class ObjectiveLevelController;
struct ObjectiveTestComp;
class ObjectiveTestSerialized;
class ObjectiveExampleSystem;
class TempSystem;
struct CubeComp;
class CubeSerialized;
class DropAnimationSystem;
class TestMono;

namespace Scripts {
// Nested one level deeper, so code in Game refers to it as Scripts::MovingObjectiveComp, as the
// GameComponents list does.
struct MovingObjectiveComp;
class MovingObjectiveSerialized;
}  // namespace Scripts

}  // namespace Game

// These sit at global scope; moving them into Game would declare new, unrelated types.
struct AnimC;
struct LayerC;
struct ResourceC;
struct ShaderC;
struct TagC;
struct ObjectiveType;
struct ObjectiveTypeAttribute;
