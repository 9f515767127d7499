#pragma once
// The base of every console tab.

namespace Engine {
struct Scene;
}

namespace Tavro::DevelopmentUI {

/// A named panel of the console. Every hook is empty by default and runs on the main thread, only while the
/// console is unlocked. Owned by the console (DevUI) from AddTab until it is removed. A failure a hook throws is
/// not caught by the console: the engine logs it as a failure of the console's own call.
class DevUITabBase {
public:
    virtual ~DevUITabBase() = default;

    virtual void OnSceneUnloaded(const Engine::Scene& /*scene*/) {}
    virtual void OnSceneLoaded(const Engine::Scene& /*scene*/) {}
    /// Draws the tab with GuiLayout inside the console's panel; width and height are its size in reference units.
    virtual void OnGUI(int /*width*/, int /*height*/) {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDrawGizmos() {}

protected:
    DevUITabBase() = default;
};

}  // namespace Tavro::DevelopmentUI
