#include "devui/MainTab.h"

#include "devui/Logger.h"
#include "engine/Device.h"
#include "engine/Time.h"
#include "engine/render/GuiLayout.h"
#include "save/SaveUtils.h"

namespace Tavro::DevelopmentUI {

using Engine::GuiLayout;

void MainTab::OnGUI(int, int) {
    GuiLayout::Label("Main");
    GuiLayout::Label(Engine::Device::DeviceName());
    if (GuiLayout::Button("Reset Data")) ResetData();
    if (GuiLayout::Button("Pause")) TogglePause();
}

void MainTab::ResetData() {
    // Nothing below logs: a log line on this thread would wait for the lock it holds.
    auto lock = Logger::LockFile();
    Save::SaveUtils::ResetAllData();
}

void MainTab::TogglePause() noexcept { Engine::Time::SetScale(Engine::Time::Scale() == 0.0f ? 1.0f : 0.0f); }

}  // namespace Tavro::DevelopmentUI
