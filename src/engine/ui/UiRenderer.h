#pragma once
// Draws the canvases into the GUI frame: quads and labels batched in Dear ImGui's background draw list, so the
// immediate-mode GUI of OnGUI stays on top. Labels use the GUI font atlas (DejaVu Sans).

namespace Engine {

class UiRenderer {
public:
    /// Draws UiDrawList::Build(). Call between GuiHost::BeginFrame and EndFrame (inside a pass), once per frame,
    /// before the OnGUI passes. Sprites are read from their PNG files on first draw and tinted by the colour;
    /// without graphics (headless), or for a file that cannot be read (logged once), the colour alone is drawn.
    static void Draw();
};

}  // namespace Engine
