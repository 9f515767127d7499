/*
 * Runs an on-screen console made of named tabs, drawn by a separate host object that calls DrawGUI
 * through a callback. Before login, taps on an invisible button bring up the access field; after
 * login the same button shows or hides the tab panel. The frame and scene hooks pass each event to
 * a snapshot of the tabs, and only while logged in. Tab names are kept in tabs, which sets the
 * order of the grid, and the tab objects in tabInstances; both must hold the same names, so they
 * are changed together.
 */
#include "devui/DevUI.h"

#include <algorithm>
#include <cmath>

#include "devui/DevUIAccess.h"
#include "devui/IMGUIScaler.h"
#include "devui/Logger.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Gui.h"
#include "engine/render/GuiLayout.h"

namespace Tavro::DevelopmentUI {

using Engine::GuiLayout;

Engine::Ref<DevUI> DevUI::instance;

// The console is made on first request, and made again if the stored reference no longer yields
// one. TryInstance is the way to ask without creating it.
DevUI& DevUI::Instance() {
    if (DevUI* existing = instance.Get()) return *existing;
    Engine::GameObject* object = Engine::GameObject::Create("DevUI");
    DevUI* console = object->AddComponent<DevUI>();
    Engine::KeepAcrossLoads(object);
    instance = console;
    return *console;
}

DevUI* DevUI::TryInstance() noexcept { return instance.Get(); }

void DevUI::Awake() {
    Engine::Log::Info("[DevUI] Initialized");
    // The host may outlive this component (destroyed on its own object); it then closes instead of calling in.
    Engine::Ref<DevUI> self(this);
    IMGUIScaler& host = IMGUIScaler::Create("DevConsole", kReferenceWidth, kReferenceHeight,
                                            [self](int width, int height) {
                                                DevUI* console = self.Get();
                                                return console == nullptr || console->DrawGUI(width, height);
                                            });
    Engine::KeepAcrossLoads(host.gameObject());
    host_ = host.gameObject();
    // The token is kept because OnDestroy needs it to end this subscription.
    sceneLoadedToken_ = Engine::SceneManager::SceneLoaded().Subscribe([self](const Engine::Scene& scene) {
        if (DevUI* console = self.Get()) console->OnSceneLoaded(scene);
    });
    sceneUnloadedToken_ = Engine::SceneManager::SceneUnloaded().Subscribe([self](const Engine::Scene& scene) {
        if (DevUI* console = self.Get()) console->OnSceneUnloaded(scene);
    });
}

// Undoes Awake. The host lives on an object of its own that survives scene loads, so it has to be
// destroyed explicitly.
void DevUI::OnDestroy() {
    Engine::SceneManager::SceneLoaded().Unsubscribe(sceneLoadedToken_);
    Engine::SceneManager::SceneUnloaded().Unsubscribe(sceneUnloadedToken_);
    Engine::Destroy(host_);
}

// [tabs] ----------------------------------------------------------------------------------------------------------

void DevUI::AddTab(const std::string& uniqTabName, std::unique_ptr<DevUITabBase> tabBase, bool forceReplace) {
    // Without forceReplace the existing tab stays, and the one passed in is destroyed on return
    // because this method owns it. A replacement goes to the end of the tab order.
    if (HasTab(uniqTabName)) {
        if (!forceReplace) return;
        Remove(uniqTabName);
    }
    tabs.push_back(uniqTabName);
    tabInstances.Add(uniqTabName, std::shared_ptr<DevUITabBase>(std::move(tabBase)));
}

void DevUI::Remove(const std::string& uniqTabName) {
    // The last name fills the gap, so the order can change: removing B from A, B, C, D leaves A,
    // D, C.
    if (auto it = std::find(tabs.begin(), tabs.end(), uniqTabName); it != tabs.end()) {
        *it = tabs.back();
        tabs.pop_back();
    }
    tabInstances.Remove(uniqTabName);
}

// Finds the tab by its address, since a tab is stored under a name it need not know. A tab that is
// not in the console is ignored.
void DevUI::Remove(const DevUITabBase& tabBase) {
    const std::string* found = nullptr;
    for (const auto& [name, tab] : tabInstances)
        if (tab.get() == &tabBase) found = &name;
    if (found == nullptr) return;
    const std::string name = *found;  // Remove invalidates the map's entries
    Remove(name);
}

bool DevUI::HasTab(const std::string& uniqTabName) const noexcept { return tabInstances.Contains(uniqTabName); }

void DevUI::RemoveAllTabs() {
    tabInstances.Clear();
    tabs.clear();
}

DevUITabBase* DevUI::FindTab(const std::string& uniqTabName) const noexcept {
    const auto* tab = tabInstances.TryGet(uniqTabName);
    return tab == nullptr ? nullptr : tab->get();
}

// The hooks loop over this copy so that a tab may add or remove tabs while it runs. The shared
// pointers keep a removed tab alive until the loop ends, so it can still get its call in that
// round; a tab added meanwhile waits for the next one.
std::vector<std::shared_ptr<DevUITabBase>> DevUI::Snapshot() const {
    std::vector<std::shared_ptr<DevUITabBase>> all;
    all.reserve(tabInstances.Count());
    for (const auto& entry : tabInstances) all.push_back(entry.second);
    return all;
}

// [flags] ---------------------------------------------------------------------------------------------------------

std::string DevUI::Encrypt(std::string_view clearText) { return DevUIAccess::Encrypt(clearText); }
bool DevUI::Visible() { return DevUIAccess::Visible(); }
void DevUI::SetVisible(bool visible) { DevUIAccess::SetVisible(visible); }
bool DevUI::LoggedIn() { return DevUIAccess::LoggedIn(); }
void DevUI::SetLoggedIn(bool loggedIn) { DevUIAccess::SetLoggedIn(loggedIn); }

// [drawing] -------------------------------------------------------------------------------------------------------

bool DevUI::DrawGUI(int width, int height) {
    // The engine may run several passes in a frame; tabs that count inside OnGUI must see one per frame.
    if (Engine::Time::FrameCount() == lastGuiFrame_) return false;
    // Recorded before anything is drawn, so a further pass in the same frame returns at the check
    // above.
    lastGuiFrame_ = Engine::Time::FrameCount();

    const Engine::Color color = Engine::Gui::GetColor();
    // Zero alpha hides the button while it still takes clicks. The old colour must be restored
    // before anything else is drawn, or that would be invisible too.
    Engine::Gui::SetColor(Engine::Color{color.r, color.g, color.b, 0.0f});
    const bool clicked = GuiLayout::Button("", {kHiddenButtonSize, kHiddenButtonSize});
    Engine::Gui::SetColor(color);
    // Has to follow the button directly, because LastRect describes the latest control laid out.
    const float buttonHeight = std::round(GuiLayout::LastRect().height);

    if (LoggedIn()) {
        if (clicked) SetVisible(!Visible());
        if (Visible()) {
            if (tabs.empty()) GuiLayout::Label("No Tab Added");
            else DrawPanel(width, height, buttonHeight);
        }
    } else {
        // Each counted tap restarts the timer, so the limit applies to the pause between taps and
        // not to the whole series. Counting stops at the threshold.
        if (clicked && tapCounter < kTapsToShowField) {
            ++tapCounter;
            tapResetTimer.Restart();
        }
        if (tapCounter >= kTapsToShowField) DrawAccessField();
    }
    // False tells the host to go on; the callback made in Awake returns true only when the console
    // is gone.
    return false;
}

// Needs at least one tab, which DrawGUI checks first: with none, the upper bound of the clamp
// would be -1, below its lower bound.
void DevUI::DrawPanel(int width, int height, float buttonHeight) {
    const float h = static_cast<float>(height) - buttonHeight;
    const Engine::Rect panel{0.0f, buttonHeight, static_cast<float>(width), h};
    GuiLayout::BeginArea(panel);
    // Inside the area: a box drawn in the enclosing area would take the pointer from the panel's widgets.
    Engine::Gui::Box(Engine::Rect{0.0f, 0.0f, panel.width, panel.height});
    GuiLayout::Space(100.0f);
    // Tabs removed since the last pass may leave the selection past the end.
    currentTabIdx = std::clamp(currentTabIdx, 0, static_cast<int>(tabs.size()) - 1);
    currentTabIdx = GuiLayout::SelectionGrid(currentTabIdx, tabs, 4);
    GuiLayout::Space(32.0f);
    // A local shared pointer keeps the tab alive through OnGUI, even if the tab removes itself
    // there.
    const std::shared_ptr<DevUITabBase> tab = tabInstances.Get(tabs[static_cast<std::size_t>(currentTabIdx)]);
    // 132 is the sum of the two spaces above, 100 and 32. With a height of 1080 and a button of
    // 120, h is 960 and the tab is given 828.
    tab->OnGUI(width, static_cast<int>(h) - 132);
    GuiLayout::EndArea();
}

void DevUI::DrawAccessField() {
    password = GuiLayout::PasswordField(password, '*', {200.0f, 200.0f});
    // Tested in every pass, so the right code logs in as soon as it is complete, with no
    // confirming button.
    if (DevUIAccess::IsAccessCode(password)) {
        password.clear();  // the code is a secret: keep it no longer than needed
        Engine::Log::Info("[DevUI] Logged In");
        SetLoggedIn(true);
        Logger::Init();
    }
    // This button closes the field: with the count back at 0, the taps have to be made again.
    if (GuiLayout::Button("", {200.0f, 200.0f})) tapCounter = 0;
}

// [frame hooks] ---------------------------------------------------------------------------------------------------

void DevUI::Update() {
    // The count is tested first, so the timer stands still once the field is open and cannot close
    // it. Timer's Update returns true only on the call after the one that reaches the duration, so
    // the taps expire one frame later.
    if (tapCounter < kTapsToShowField && tapResetTimer.Update(Engine::Time::Delta())) tapCounter = 0;
    // Visibility is not asked here: after login the tabs keep running while the panel is hidden.
    if (!LoggedIn()) return;
    for (const auto& tab : Snapshot()) tab->Update();
}

void DevUI::LateUpdate() {
    if (!LoggedIn()) return;
    for (const auto& tab : Snapshot()) tab->LateUpdate();
}

void DevUI::FixedUpdate() {
    if (!LoggedIn()) return;
    for (const auto& tab : Snapshot()) tab->FixedUpdate();
}

void DevUI::OnDrawGizmos() {
    if (!LoggedIn()) return;
    for (const auto& tab : Snapshot()) tab->OnDrawGizmos();
}

void DevUI::OnSceneLoaded(const Engine::Scene& scene) {
    // Scene events that arrive before login are dropped, not stored, so a tab cannot count on
    // having seen the current scene load.
    if (!LoggedIn()) return;
    for (const auto& tab : Snapshot()) tab->OnSceneLoaded(scene);
}

void DevUI::OnSceneUnloaded(const Engine::Scene& scene) {
    if (!LoggedIn()) return;
    for (const auto& tab : Snapshot()) tab->OnSceneUnloaded(scene);
}

}  // namespace Tavro::DevelopmentUI
