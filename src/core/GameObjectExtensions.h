#pragma once
// GameObjectExtensions: scene-object helpers.

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Tavro::Core {

class GameObjectExtensions {
public:
    /// The object's transform as a rectangle transform (owned by the object); std::bad_cast for a plain one.
    [[nodiscard]] static Engine::RectTransform& TavRectTransform(const Engine::GameObject& go);
};

}  // namespace Tavro::Core
