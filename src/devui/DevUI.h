#pragma once
// The developer console: a hidden button, a tap unlock with an access code, and a panel of named tabs.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "core/Timer.h"
#include "devui/DevUITabBase.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SceneComponent.h"

namespace Tavro::DevelopmentUI {

/// The console component, on the scene object "DevUI" kept across loads, with its GUI host
/// "OnGUIHelper - DevConsole" (350 x 700 reference units) beside it.
///
/// Locked (a device whose console was never unlocked): ten taps on the invisible 50 x 50 button at the top left,
/// each within 0.5 s of the previous, show the access code field; the right code unlocks the console for good
/// and starts the log writer. Unlocked (always in the development mode): the button shows and hides the tab
/// panel. The console draws at most one GUI pass per frame, so state a tab updates while drawing moves once per
/// frame. Main thread only.
class DevUI final : public Engine::SceneComponent {
public:
    static constexpr int kReferenceWidth = 350;
    static constexpr int kReferenceHeight = 700;
    static constexpr float kHiddenButtonSize = 50.0f;
    static constexpr int kTapsToShowField = 10;
    static constexpr float kTapResetSeconds = 0.5f;

    /// The console, made on first use. Borrowed: lives until the end of the run (or the player's shutdown).
    [[nodiscard]] static DevUI& Instance();
    /// The console when it exists, else null; never creates it.
    [[nodiscard]] static DevUI* TryInstance() noexcept;

    /// Adds a tab at the end of the tab row. When the name is taken, the old tab stays (and `tabBase` is
    /// dropped) unless `forceReplace`, which removes the old one first.
    void AddTab(const std::string& uniqTabName, std::unique_ptr<DevUITabBase> tabBase, bool forceReplace = false);
    /// Removes the tab of that name: the last name takes its place in the row. An unknown name changes nothing;
    /// the selected index is kept (an index past the end is clamped when the panel next draws).
    void Remove(const std::string& uniqTabName);
    /// Removes the tab object wherever it is stored; nothing when it is not.
    void Remove(const DevUITabBase& tabBase);
    [[nodiscard]] bool HasTab(const std::string& uniqTabName) const noexcept;
    void RemoveAllTabs();

    /// The tab stored under the name, or null. Borrowed: valid until it is removed.
    [[nodiscard]] DevUITabBase* FindTab(const std::string& uniqTabName) const noexcept;
    /// Tab names in display order.
    [[nodiscard]] const std::vector<std::string>& Tabs() const noexcept { return tabs; }
    [[nodiscard]] int CurrentTabIdx() const noexcept { return currentTabIdx; }
    [[nodiscard]] int TapCounter() const noexcept { return tapCounter; }

    /// The access transform of `clearText` with this build's pass phrase and salt (see DevUIAccess::Encrypt).
    [[nodiscard]] static std::string Encrypt(std::string_view clearText);

    /// The stored flags "com.tavrogames.devuivisible" and "com.tavrogames.devuiloggedin".
    [[nodiscard]] static bool Visible();
    static void SetVisible(bool visible);
    [[nodiscard]] static bool LoggedIn();
    static void SetLoggedIn(bool loggedIn);

    /// The GUI host's callback; always false, so the host stays.
    bool DrawGUI(int width, int height);

    void OnSceneLoaded(const Engine::Scene& scene);
    void OnSceneUnloaded(const Engine::Scene& scene);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDrawGizmos() override;
    void OnDestroy() override;

private:
    void DrawPanel(int width, int height, float buttonHeight);
    void DrawAccessField();
    /// The tabs in map order, shared, so a hook that adds or removes tabs cannot free one that is running.
    [[nodiscard]] std::vector<std::shared_ptr<DevUITabBase>> Snapshot() const;

    static Engine::Ref<DevUI> instance;

    OrderedMap<std::string, std::shared_ptr<DevUITabBase>> tabInstances;
    std::vector<std::string> tabs;
    int currentTabIdx = 0;
    int tapCounter = 0;
    std::string password;
    Core::Timer tapResetTimer{kTapResetSeconds};

    /// The GUI host's object.
    Engine::Ref<Engine::GameObject> host_;
    std::int64_t lastGuiFrame_ = -1;
    std::uint64_t sceneLoadedToken_ = 0;
    std::uint64_t sceneUnloadedToken_ = 0;
};

}  // namespace Tavro::DevelopmentUI
