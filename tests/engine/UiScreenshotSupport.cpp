#include "engine/UiScreenshotSupport.h"

#include "engine/Screen.h"
#include "engine/platform/Backend.h"
#include "engine/render/GuiHost.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRenderer.h"

namespace UiTest {

Engine::Color CapturedFrame::At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

CapturedFrame RenderUiOffscreen(Engine::Color background) {
    using namespace Engine;
    const int width = Screen::Width();
    const int height = Screen::Height();
    Backend backend(PlatformOptions{PlatformMode::Offscreen, width, height});
    backend.BeginFrame(background);
    backend.RunGui(1.0f / 60.0f, [](GuiHost& gui) { gui.RunPass([] { UiRenderer::Draw(); }); });
    backend.EndFrame();
    const auto frame = backend.GetRenderer().ReadFrame();
    return {frame.width, frame.height, frame.rgba};
}

}  // namespace UiTest
