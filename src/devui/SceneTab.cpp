#include "devui/SceneTab.h"

#include "engine/SceneManager.h"
#include "engine/render/GuiLayout.h"

namespace Tavro::DevelopmentUI {

std::vector<std::string> SceneTab::SceneLabels() {
    std::vector<std::string> labels;
    const int count = Engine::SceneManager::BuildSceneCount();
    for (int i = 0; i < count; ++i) {
        const std::string path = Engine::SceneManager::BuildScenePath(i);
        const std::size_t slash = path.rfind('/');
        labels.push_back(slash == std::string::npos ? path : path.substr(slash + 1));
    }
    return labels;
}

void SceneTab::OnGUI(int, int) {
    // A plain list for now: GuiLayout::BeginScrollView pops its widget id inside the child window it opens, which
    // fails ImGui's id-stack assertion. scrollPos waits for that to be mended.
    const std::vector<std::string> labels = SceneLabels();
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (Engine::GuiLayout::Button(labels[i])) Engine::SceneManager::LoadScene(static_cast<int>(i));
}

}  // namespace Tavro::DevelopmentUI
