#pragma once
// The console's "Scene" tab: a button per build scene that loads it.

#include <string>
#include <vector>

#include "devui/DevUITabBase.h"
#include "engine/math/Vector2.h"

namespace Tavro::DevelopmentUI {

class SceneTab final : public DevUITabBase {
public:
    /// A list of the build scenes by build index; a click loads that scene (at the end of the frame, replacing
    /// the open scenes).
    void OnGUI(int width, int height) override;

    /// The button texts: each build scene's path after its last "/".
    [[nodiscard]] static std::vector<std::string> SceneLabels();

    /// The list's scroll position (kept for the scrolled list; see SceneTab.cpp).
    Engine::Vector2 scrollPos{};
};

}  // namespace Tavro::DevelopmentUI
