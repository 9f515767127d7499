#pragma once
// Forward declarations of the scene-list package.

namespace Tavro::SceneManager {

struct SceneRef;
class SceneNode;
class SceneList;
struct SceneListScriptable;

}  // namespace Tavro::SceneManager
