#pragma once
// Forward declarations of the play folder.

namespace Play {

class PlayError;
struct RestCheck;
struct BoardSnapshot;
class LevelFileScene;
struct HeadlessOptions;
struct HeadlessResult;
class HeadlessPlayer;

}  // namespace Play
