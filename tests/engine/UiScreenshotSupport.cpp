/*
 * Runs a test host for one step while an offscreen backend and presenter of the screen's size are
 * alive, then copies the renderer's frame out so that tests can read single pixels.
 */
#include "engine/UiScreenshotSupport.h"

#include "engine/Screen.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Presenter.h"
#include "engine/render/GuiHost.h"
#include "engine/render/Renderer.h"

namespace UiTest {

Engine::Color CapturedFrame::At(int x, int y) const {
    // Rows are stored from the top, so y is flipped: with height 240, y = 0 reads row 239.
    const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

CapturedFrame RenderUiOffscreen(Engine::Testing::Host& host, Engine::Color background) {
    using namespace Engine;
    Backend backend(PlatformOptions{PlatformMode::Offscreen, Screen::Width(), Screen::Height()});
    Presenter presenter(backend);
    presenter.clearColor = background;
    host.Step();
    const auto frame = backend.GetRenderer().ReadFrame();
    return {frame.width, frame.height, frame.rgba};
}

}  // namespace UiTest
