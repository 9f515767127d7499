#pragma once
// The owner of the one Dear ImGui context: feeds it the pointer, runs the OnGUI passes and draws the result.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/math/Vector2.h"

union SDL_Event;

namespace Engine {

class Platform;

/// Owns the ImGui context and, with graphics, its SDL2 and OpenGL3 backends; headless it builds the font atlas on
/// the CPU and runs frames without drawing, so GUI code behaves the same in tests.
///
/// A frame is BeginFrame, one RunPass per component pass, EndFrame (Frame does all three). Gui and GuiLayout calls
/// are valid only inside RunPass. The pointer comes from SetPointer, in every mode, so scripted and real input
/// take one path; keyboard and text come from ProcessEvent (window) or TypeText. At most one GuiHost exists at a
/// time; it must be destroyed before its Platform. Main thread only.
class GuiHost {
public:
    /// Borrows platform for its whole life. Throws InvalidOperationError when another GuiHost exists and
    /// PlatformError when a backend cannot start.
    explicit GuiHost(Platform& platform);
    ~GuiHost();
    GuiHost(const GuiHost&) = delete;
    GuiHost& operator=(const GuiHost&) = delete;

    /// The live host, or null. Borrowed.
    [[nodiscard]] static GuiHost* Current() noexcept;

    /// The pointer for the next frame, in GUI space (pixels, origin top-left, y down), and whether button 0 is
    /// held. A button reports a click in the frame the pointer is released over it after being pressed on it.
    void SetPointer(Vector2 guiPoint, bool pressed) noexcept;
    /// Takes the pointer away (no hover) for the next frame.
    void ClearPointer() noexcept;
    /// Converts a screen point (origin bottom-left, y up) into GUI space.
    [[nodiscard]] static Vector2 ScreenToGui(Vector2 screenPoint) noexcept;
    /// Keyboard and text events for the focused text field (window modes). Mouse events are ignored: the pointer
    /// comes from SetPointer.
    void ProcessEvent(const SDL_Event& event);
    /// Types UTF-8 text into the focused text field at the next frame.
    void TypeText(std::string_view utf8);

    /// Starts a GUI frame over the screen (Screen::Width x Height pixels). dt <= 0 counts as 1/60 s.
    void BeginFrame(float deltaTime);
    /// Runs one component's pass: BeginPass, pass, EndPass. When pass throws, its open scopes are closed and the
    /// exception propagates to the caller, which logs it like any failure of game code.
    void RunPass(const std::function<void()>& pass);
    /// Starts a component's pass (ending an open one first): the GUI matrix is reset to identity and the colour
    /// to white. For callers that run the pass body themselves (Player::RunOnGUI's beforeEach).
    void BeginPass();
    /// Ends the open pass, if any; scopes it left open are closed (and logged as a warning).
    void EndPass() noexcept;
    /// Ends the frame; with graphics draws the GUI into the bound framebuffer (after Renderer::BeginOverlay).
    void EndFrame();
    /// BeginFrame, passes (which calls RunPass for each component), EndFrame.
    void Frame(float deltaTime, const std::function<void(GuiHost&)>& passes);

    /// True while ImGui is using the pointer (over a widget, or dragging one).
    [[nodiscard]] bool IsPointerOverGui() const noexcept;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
