/*
 * Owns the ImGui context and drives it through frames and passes. Pointer calls only store values,
 * which BeginFrame copies into ImGui's input before NewFrame. BeginPass then resets the shared
 * FrameState and makes it active for Gui and GuiLayout, EndPass closes what was left open and
 * deactivates it, and EndFrame renders. The inFrame and inPass flags guard that order, and RunPass
 * and Frame keep it when a callback throws. Without graphics the same steps run, but no backend is
 * started and nothing is drawn.
 */
#include "engine/render/GuiHost.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cfloat>
#include <exception>
#include <filesystem>
#include <string>

#include "base/Errors.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformError.h"
#include "engine/render/GuiState.h"

namespace Engine {
namespace {

// Not owning. Set as the constructor's last step and cleared by the destructor, so it never points
// to a host whose construction failed.
GuiHost* current = nullptr;

constexpr float kFontSize = 15.0f;

// The GUI text face; Debian's fonts-dejavu-core puts it here. ImGui's built-in face is the fallback.
constexpr const char* kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

// The first face that loads wins. The error_code form of exists reports a failed lookup as false
// where the plain form would throw.
void LoadFont(ImGuiIO& io) {
    for (const char* path : kFontPaths) {
        std::error_code error;
        // ImGui asserts on a missing file, so look first.
        if (std::filesystem::exists(path, error) && io.Fonts->AddFontFromFileTTF(path, kFontSize) != nullptr) return;
    }
    Log::Warning("GUI font DejaVu Sans not found (install fonts-dejavu-core); using ImGui's built-in font");
    io.Fonts->AddFontDefault();
}

}  // namespace

// The two backend flags record what was really started, so Shutdown can undo a partial start as
// well as a full one.
struct GuiHost::Impl {
    Platform& platform;
    bool graphics;
    ImGuiContext* context = nullptr;
    bool sdlBackend = false;
    bool glBackend = false;
    bool inFrame = false;
    GuiDetail::FrameState state;

    explicit Impl(Platform& p) : platform(p), graphics(p.HasGraphics()) {}

    // The backends must go before the context, because their shutdown still works on it. Clearing
    // the flags and the pointer makes a second call do nothing.
    void Shutdown() noexcept {
        if (glBackend) ImGui_ImplOpenGL3_Shutdown();
        if (sdlBackend) ImGui_ImplSDL2_Shutdown();
        glBackend = sdlBackend = false;
        if (context != nullptr) ImGui::DestroyContext(context);
        context = nullptr;
    }
};

GuiHost::GuiHost(Platform& platform) {
    // Tested before anything is created, so a refused second host leaves the first one's context
    // alone.
    if (current != nullptr) throw InvalidOperationError("Only one GuiHost can exist at a time");
    impl = std::make_unique<Impl>(platform);
    impl->context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null file names stop ImGui from keeping window settings and logs on disk.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    LoadFont(io);
    if (impl->graphics) {
        impl->sdlBackend = ImGui_ImplSDL2_InitForOpenGL(platform.Window(), platform.GlContext());
        // OpenGL is tried only after SDL has started, so a true glBackend means both are running.
        impl->glBackend = impl->sdlBackend && ImGui_ImplOpenGL3_Init("#version 330 core");
        if (!impl->glBackend) {
            // A constructor that throws gets no destructor call, so the backend and context are
            // released here by hand.
            impl->Shutdown();
            throw PlatformError("Starting the GUI's SDL2 and OpenGL3 backends failed");
        }
    } else {
        // Headless: build the atlas on the CPU only; NewFrame needs it built, nothing ever uploads it.
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    }
    current = this;
}

GuiHost::~GuiHost() {
    // Closes an open frame without rendering it, before the context is destroyed.
    if (impl->inFrame) ImGui::EndFrame();
    impl->Shutdown();
    current = nullptr;
}

GuiHost* GuiHost::Current() noexcept { return current; }

void GuiHost::SetPointer(Vector2 guiPoint, bool pressed) noexcept {
    // Only stored until the next BeginFrame, so of several calls in between the last one counts.
    impl->state.pointer = ImVec2(guiPoint.x, guiPoint.y);
    impl->state.pointerDown = pressed;
}

void GuiHost::ClearPointer() noexcept {
    // -FLT_MAX is ImGui's own mark for "no mouse".
    impl->state.pointer = ImVec2(-FLT_MAX, -FLT_MAX);
    impl->state.pointerDown = false;
}

Vector2 GuiHost::ScreenToGui(Vector2 screenPoint) noexcept {
    // Flips y only: on a screen 600 high, y = 100 becomes 500.
    return {screenPoint.x, static_cast<float>(Screen::Height()) - screenPoint.y};
}

void GuiHost::ProcessEvent(const SDL_Event& event) {
    if (!impl->sdlBackend) return;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        // The wheel is the one mouse event let through, since SetPointer carries no scrolling.
        case SDL_MOUSEWHEEL: ImGui_ImplSDL2_ProcessEvent(&event); break;
        default: break;
    }
}

void GuiHost::TypeText(std::string_view utf8) { ImGui::GetIO().AddInputCharactersUTF8(std::string(utf8).c_str()); }

void GuiHost::BeginFrame(float deltaTime) {
    if (impl->inFrame) throw InvalidOperationError("GuiHost::BeginFrame called twice without EndFrame");
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    // ImGui needs a positive time step. A NaN fails the comparison too and becomes 1/60.
    io.DeltaTime = deltaTime > 0.0f ? deltaTime : 1.0f / 60.0f;
    io.MousePos = impl->state.pointer;
    io.MouseDown[0] = impl->state.pointerDown;
    // Last frame's items become itemsBefore and itemsNow starts empty; this must happen before
    // PrepareHover is given the state.
    impl->state.itemsBefore.swap(impl->state.itemsNow);
    impl->state.itemsNow.clear();
    GuiDetail::PrepareHover(impl->state);
    // The SDL backend's own NewFrame is not called: it would overwrite the display size, time step
    // and pointer set above.
    if (impl->glBackend) ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    impl->inFrame = true;
    impl->state.pass = 0;
}

void GuiHost::RunPass(const std::function<void()>& pass) {
    BeginPass();
    try {
        pass();
    } catch (...) {
        // Unwinding first empties the stack, so EndPass doesn't also warn about scopes that are
        // open only because of the exception.
        GuiDetail::Unwind(impl->state);
        EndPass();
        throw;
    }
    EndPass();
}

void GuiHost::BeginPass() {
    if (!impl->inFrame) throw InvalidOperationError("GuiHost::BeginPass outside BeginFrame/EndFrame");
    EndPass();
    GuiDetail::FrameState& state = impl->state;
    state.inPass = true;
    state.matrix = Matrix4x4::identity;
    state.color = Color::white;
    // Numbering restarts in every pass, so the same calls in the same order get the same widget
    // numbers from frame to frame.
    state.widget = 0;
    state.windows = 0;
    state.lastRect = Rect{};
    GuiDetail::SetActive(&state);
}

void GuiHost::EndPass() noexcept {
    GuiDetail::FrameState& state = impl->state;
    // Doing nothing when no pass is open lets BeginPass and EndFrame call this unconditionally.
    if (!state.inPass) return;
    // Implicit areas, opened by layout calls outside any area, have no End call, so they don't
    // count as forgotten.
    const bool forgotten = std::any_of(state.stack.begin(), state.stack.end(),
                                       [](const GuiDetail::Container& c) { return !c.implicit; });
    if (forgotten) {
        Log::Warning("GUI pass ended with " + std::to_string(state.stack.size()) +
                     " group(s) or area(s) still open; closed them");
    }
    GuiDetail::Unwind(state);
    state.inPass = false;
    ++state.pass;
    GuiDetail::SetActive(nullptr);
}

void GuiHost::EndFrame() {
    if (!impl->inFrame) throw InvalidOperationError("GuiHost::EndFrame without BeginFrame");
    EndPass();
    impl->inFrame = false;
    // Also runs headless, where it finishes the ImGui frame and the draw data is left unused.
    ImGui::Render();
    if (impl->glBackend) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void GuiHost::Frame(float deltaTime, const std::function<void(GuiHost&)>& passes) {
    BeginFrame(deltaTime);
    try {
        if (passes) passes(*this);
    } catch (...) {
        // The frame must be ended here too, or the next BeginFrame would throw because inFrame was
        // still set.
        EndFrame();
        throw;
    }
    EndFrame();
}

// ImGui updates this in NewFrame, so the answer dates from the latest BeginFrame.
bool GuiHost::IsPointerOverGui() const noexcept { return ImGui::GetIO().WantCaptureMouse; }

}  // namespace Engine
