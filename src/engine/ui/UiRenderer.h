#pragma once
// Draws the canvases into the GUI frame: quads and labels batched in Dear ImGui's background draw list, so the
// immediate-mode GUI of OnGUI stays on top. Labels use the GUI font atlas (DejaVu Sans).

namespace Engine {

class UiRenderer {
public:
    /// Draws UiDrawList::Build(). Call between GuiHost::BeginFrame and EndFrame (inside a pass), once per frame,
    /// before the OnGUI passes. Sprites are drawn as their colour (textures are not sampled yet).
    static void Draw();
};

}  // namespace Engine
