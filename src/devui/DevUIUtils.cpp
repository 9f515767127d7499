/*
 * Fills the console with its standard tabs; call order sets the row order of newly added ones, and
 * the default forceReplace of false lets existing tabs stay.
 */
#include "devui/DevUIUtils.h"

#include <memory>

#include "devui/DevUI.h"
#include "devui/LogTab.h"
#include "devui/MainTab.h"
#include "devui/PerformanceTab.h"
#include "devui/SceneTab.h"

namespace Tavro::DevelopmentUI {

void DevUIUtils::AddDefaultTabs() {
    DevUI& console = DevUI::Instance();
    console.AddTab("Main", std::make_unique<MainTab>());
    console.AddTab("Performance", std::make_unique<PerformanceTab>());
    console.AddTab("Scene", std::make_unique<SceneTab>());
    console.AddTab("Logs", std::make_unique<LogTab>());
}

}  // namespace Tavro::DevelopmentUI
