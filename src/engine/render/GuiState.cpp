/*
 * Maps GUI coordinates to pixels and back, and wraps the ImGui windows that widgets draw into.
 * FrameState carries everything shared: the container stack supplies offsets and clips, the matrix
 * supplies the transform, and windowNames links each recorded item to its window. PrepareHover
 * turns the item boxes of the last frame into a pointer decision per window name, BeginWindow
 * applies that decision when it opens the window of that name, and RecordItem gathers the boxes of
 * this frame. Unwind closes whatever is left on the stack.
 */
#include "engine/render/GuiState.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/Errors.h"
#include "engine/Log.h"

namespace Engine::GuiDetail {
namespace {

// Borrowed from the host, never owned; State() also checks inPass, so a set pointer alone does not
// open access.
FrameState* active = nullptr;

// Boxes hold the minimum in x, y and the maximum in z, w. The maximum edge is excluded, so two
// boxes that share an edge never both contain the pointer.
bool Contains(ImVec4 box, ImVec2 p) noexcept { return p.x >= box.x && p.y >= box.y && p.x < box.z && p.y < box.w; }

// Boxes that do not overlap give an inverted result: x ranges 0..10 and 20..30 become 20..10.
// Contains is false for every point of such a box.
ImVec4 Intersect(ImVec4 a, ImVec4 b) noexcept {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

}  // namespace

FrameState& State() {
    if (active == nullptr || !active->inPass) {
        throw InvalidOperationError("Gui and GuiLayout calls are only valid inside an OnGUI pass");
    }
    return *active;
}

void SetActive(FrameState* state) noexcept { active = state; }

float Scale(const FrameState& state) noexcept {
    // The length of the matrix's second column, which rotation leaves alone: a scale of 2 turned
    // by 90 degrees has -2 and 0 there and still gives 2.
    const float s = std::sqrt(state.matrix(0, 1) * state.matrix(0, 1) + state.matrix(1, 1) * state.matrix(1, 1));
    // ImGui asserts on absurd font sizes; a matrix that asks for one draws at the nearest sane scale.
    return std::isfinite(s) && s > 1e-6f ? std::clamp(s, 0.05f, 50.0f) : 1.0f;
}

ImVec2 ToPixels(const FrameState& state, Vector2 p) noexcept {
    // Offsets are in GUI units, so they are added before the matrix applies. With offsets (100, 0)
    // and (10, 20), point (5, 5) becomes (115, 25), and a matrix that doubles puts it at pixel
    // (230, 50).
    for (const Container& c : state.stack) p += c.offset;
    const Matrix4x4& m = state.matrix;
    const float x = m(0, 0) * p.x + m(0, 1) * p.y + m(0, 3);
    const float y = m(1, 0) * p.x + m(1, 1) * p.y + m(1, 3);
    // NaN positions would reach ImGui's window placement, which asserts on them.
    return {std::isfinite(x) ? x : 0.0f, std::isfinite(y) ? y : 0.0f};
}

ImVec4 ToPixels(const FrameState& state, const Rect& rect) noexcept {
    // All four corners are mapped because a rotated or mirrored matrix can make any of them the
    // extreme one: a 10 by 20 rect turned by 90 degrees needs a 20 by 10 box.
    const ImVec2 a = ToPixels(state, Vector2{rect.x, rect.y});
    const ImVec2 b = ToPixels(state, Vector2{rect.x + rect.width, rect.y + rect.height});
    const ImVec2 c = ToPixels(state, Vector2{rect.x + rect.width, rect.y});
    const ImVec2 d = ToPixels(state, Vector2{rect.x, rect.y + rect.height});
    return {std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}), std::max({a.x, b.x, c.x, d.x}),
            std::max({a.y, b.y, c.y, d.y})};
}

Rect ToGui(const FrameState& state, ImVec2 min, ImVec2 max) noexcept {
    const Matrix4x4& m = state.matrix;
    // Determinant of the 2x2 part. Zero means the matrix flattens the plane and has no inverse, so
    // every point then maps back to the origin.
    const float det = m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0);
    Vector2 offset;
    for (const Container& c : state.stack) offset += c.offset;
    auto back = [&](ImVec2 p) {
        if (det == 0.0f) return Vector2{};
        const float x = p.x - m(0, 3);
        const float y = p.y - m(1, 3);
        // Undoes ToPixels in reverse order: the translation is already gone, then comes the
        // inverse 2x2 part, and the scope offsets last because they were added first.
        return Vector2{(m(1, 1) * x - m(0, 1) * y) / det, (-m(1, 0) * x + m(0, 0) * y) / det} - offset;
    };
    // A negative scale swaps the corners on its axis, so minimum and maximum are chosen again
    // after mapping.
    const Vector2 a = back(min);
    const Vector2 b = back(max);
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

bool InWindow(const FrameState& state) noexcept {
    // Looks at the whole stack, not just its top, so a group nested in an area still counts as
    // being in a window.
    return std::any_of(state.stack.begin(), state.stack.end(), [](const Container& c) { return c.ownsWindow; });
}

ImVec4 CurrentClip(const FrameState& state) noexcept {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImVec4 clip{0.0f, 0.0f, display.x, display.y};
    for (const Container& c : state.stack) clip = Intersect(clip, c.clip);
    return clip;
}

void PrepareHover(FrameState& state) {
    // Rebuilt from nothing each frame. A window without an entry is treated as new by BeginWindow.
    state.hoverable.clear();
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    for (const auto& [name, items] : state.itemsBefore) {
        ImGuiWindow* window = ImGui::FindWindowByName(name.c_str());
        if (window == nullptr) continue;
        const bool over = std::any_of(items.begin(), items.end(), [&](ImVec4 item) {
            return Contains(item, state.pointer);
        });
        // A widget held by the pointer keeps its window, so dragging off and back still releases on it.
        const bool holding = g.ActiveId != 0 && g.ActiveIdWindow != nullptr && g.ActiveIdWindow->RootWindow == window;
        // The held widget may sit in a scroll view's child window; comparing RootWindow finds the
        // top-level window under whose name the items are listed.
        const bool takes = over || holding;
        state.hoverable[name] = takes;
        if (takes) {
            window->Flags &= ~ImGuiWindowFlags_NoMouseInputs;
        } else {
            window->Flags |= ImGuiWindowFlags_NoMouseInputs;
        }
    }
}

void BeginWindow(FrameState& state, ImVec4 box, bool interactive) {
    // The name is the window's identity between frames and depends on call order: the third window
    // of pass 0 is "##gui0.2". Opening an extra window earlier shifts the later names, which then
    // meet the hover decisions of their neighbours for a frame.
    const std::string name = "##gui" + std::to_string(state.pass) + "." + std::to_string(state.windows++);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                             ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                             ImGuiWindowFlags_NoBackground;
    // A new window takes the pointer; from its second frame on PrepareHover decides.
    const auto decided = state.hoverable.find(name);
    if (!interactive || (decided != state.hoverable.end() && !decided->second)) {
        flags |= ImGuiWindowFlags_NoMouseInputs;
    }
    // Windows that never take input are not tracked: an empty name keeps their items out of the hover lists.
    if (interactive) state.itemsNow.try_emplace(name);
    const float s = Scale(state);
    ImGui::SetNextWindowPos(ImVec2(box.x, box.y));
    // ImGui reads a size of 0 as a request to fit the content, so an empty or inverted box is
    // raised to one pixel.
    ImGui::SetNextWindowSize(ImVec2(std::max(box.z - box.x, 1.0f), std::max(box.w - box.y, 1.0f)));
    // These three are read by Begin and must be pushed before it. The four pushed after Begin
    // concern the widgets inside; EndWindow pops the two sets separately, so its counts must
    // match.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1.0f, 1.0f));
    ImGui::Begin(name.c_str(), nullptr, flags);
    // Later widgets draw on top, as in the pass's call order; ImGui would otherwise keep new windows of this kind
    // at the back.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImGui::SetWindowFontScale(s);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4.0f * s, 3.0f * s));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4.0f * s, 4.0f * s));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemInnerSpacing, ImVec2(4.0f * s, 4.0f * s));
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, 10.0f * s);
    // A window that takes no input still pushes an entry, an empty one, so that each EndWindow
    // pops exactly its own.
    state.windowNames.push_back(interactive ? name : std::string());
}

void EndWindow(FrameState& state) {
    // The four variables pushed inside the window go before End, since ImGui expects its stacks to
    // be back at their Begin level there; the three pushed outside follow.
    ImGui::PopStyleVar(4);
    ImGui::End();
    ImGui::PopStyleVar(3);
    state.windowNames.pop_back();
}

void RecordItem(FrameState& state) {
    // ImGui remembers only the latest item, so this must run right after the widget and before
    // another is submitted.
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    state.lastRect = ToGui(state, min, max);
    if (!state.windowNames.empty() && !state.windowNames.back().empty()) {
        // Kept in pixels, the space in which PrepareHover compares it with the pointer.
        state.itemsNow[state.windowNames.back()].push_back(ImVec4(min.x, min.y, max.x, max.y));
    }
}

// Multiplies channel by channel, so white changes nothing and an alpha of 0.82 under a tint alpha
// of 0.5 becomes 0.41.
ImU32 Tinted(const FrameState& state, ImVec4 c) noexcept {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(c.x * state.color.r, c.y * state.color.g, c.z * state.color.b, c.w * state.color.a));
}

int PushTint(const FrameState& state, std::initializer_list<ImGuiCol> colors) {
    const ImGuiStyle& style = ImGui::GetStyle();
    for (ImGuiCol id : colors) {
        const ImVec4 c = style.Colors[id];
        // Pushing overwrites the entry in style.Colors, so an id listed twice would be tinted
        // twice.
        ImGui::PushStyleColor(id, ImVec4(c.x * state.color.r, c.y * state.color.g, c.z * state.color.b,
                                         c.w * state.color.a));
    }
    return static_cast<int>(colors.size());
}

void Unwind(FrameState& state) noexcept {
    while (!state.stack.empty()) {
        // Copied, because pop_back destroys the element that a reference would point to.
        const Container c = state.stack.back();
        state.stack.pop_back();
        // Scopes close innermost first, as ImGui requires of nested groups and children.
        if (c.scope == Scope::Horizontal || c.scope == Scope::Vertical) ImGui::EndGroup();
        if (c.scope == Scope::ScrollView) ImGui::EndChild();
        if (c.pushedClip) ImGui::PopClipRect();
        // A scroll view's window is a child already ended by EndChild; EndWindow is for areas,
        // whose style variables and name entry it removes.
        if (c.ownsWindow && c.scope == Scope::Area) EndWindow(state);
    }
}

}  // namespace Engine::GuiDetail
