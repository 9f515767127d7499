/*
 * Places widgets one after another by letting ImGui's cursor do the layout, while a stack of
 * Containers records which scopes are open. Widget calls go through Item, which finds the scope
 * with LayoutScope, continues the line if needed with Place, works out a pixel size and runs a
 * lambda that draws. Begin calls push a scope; EndScope checks that it matches, closes it in ImGui
 * and counts it as one item of its parent, except for areas. The stack and counters belong to the
 * pass's FrameState, which Gui uses as well.
 */
#include "engine/render/GuiLayout.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "base/Errors.h"
#include "engine/render/GuiState.h"

namespace Engine {

using GuiDetail::Container;
using GuiDetail::FrameState;
using GuiDetail::Scope;

namespace {

ImVec4 Intersect(ImVec4 a, ImVec4 b) noexcept {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// Box and clip are worked out before the area is pushed, while rect still refers to the enclosing
// scope. The clip goes onto the window's own clip stack, so it can be pushed only after
// BeginWindow.
void OpenArea(FrameState& s, const Rect& rect, bool implicit) {
    const ImVec4 box = GuiDetail::ToPixels(s, rect);
    Container area{Scope::Area, Vector2{rect.x, rect.y}, Intersect(GuiDetail::CurrentClip(s), box)};
    area.implicit = implicit;
    GuiDetail::BeginWindow(s, box, true);
    area.ownsWindow = true;
    // The extra clip is needed only where the enclosing one cuts this box: a box reaching x = 300
    // under a clip ending at 200 is cut, one ending at 150 is not.
    if (area.clip.x > box.x || area.clip.y > box.y || area.clip.z < box.z || area.clip.w < box.w) {
        // An enclosing group or area is smaller than this one.
        ImGui::PushClipRect(ImVec2(area.clip.x, area.clip.y), ImVec2(area.clip.z, area.clip.w), true);
        area.pushedClip = true;
    }
    ImGui::SetCursorScreenPos(ImVec2(box.x, box.y));
    s.stack.push_back(area);
}

/// The scope layout items go into, opening a screen-wide area when a layout call comes outside any.
Container& LayoutScope(FrameState& s) {
    // Searches from the innermost scope and passes over Gui groups, which only shift and clip and
    // have no item flow. Don't keep the returned reference across a push or pop of the stack.
    for (auto it = s.stack.rbegin(); it != s.stack.rend(); ++it) {
        if (it->scope != Scope::Group) return *it;
    }
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The display size is in pixels and OpenArea takes GUI units, so it is converted first.
    // Marking the area implicit lets the end of the pass close it without a warning.
    OpenArea(s, GuiDetail::ToGui(s, ImVec2(0.0f, 0.0f), display), true);
    return s.stack.back();
}

/// Places the next item of the scope: on the same line in horizontal groups.
bool Place(Container& scope) {
    const bool horizontal = scope.scope == Scope::Horizontal;
    // Skipped for the first item, which would otherwise join the line of whatever came before the
    // group.
    if (horizontal && scope.items > 0) ImGui::SameLine();
    return horizontal;
}

// Sizes in pixels, already scaled; 0 means that no size was fixed and the widget picks its own.
struct ItemSize {
    float width;
    float height;
    bool horizontal;
};

// The common path of the layout widgets. The draw callable must return a value, since the result
// is stored, and should leave one ImGui item behind (a group if it draws several), because that is
// what gets recorded.
template <class Draw>
auto Item(GuiLayoutOptions options, Draw&& draw) {
    FrameState& s = GuiDetail::State();
    Container& scope = LayoutScope(s);
    const bool horizontal = Place(scope);
    const float scale = GuiDetail::Scale(s);
    // Vertical groups stretch their widgets across; horizontal ones give each its natural size.
    const float width = options.width > 0.0f ? options.width * scale
                                             : (horizontal ? 0.0f : std::max(ImGui::GetContentRegionAvail().x, 1.0f));
    // Unlike the width, an unset height stays 0 in both directions, so widgets keep their natural
    // height.
    const float height = options.height > 0.0f ? options.height * scale : 0.0f;
    // Takes numbers from the same counter as Gui's widgets, so the two kinds can be mixed in a
    // pass without sharing an ID.
    ImGui::PushID(s.widget++);
    auto result = draw(s, ItemSize{width, height, horizontal});
    GuiDetail::RecordItem(s);
    ImGui::PopID();
    // Counted after drawing, so Place sees 0 for a group's first item and adds SameLine from the
    // second on.
    ++scope.items;
    return result;
}

std::string Field(std::string_view text, GuiLayoutOptions options, ImGuiInputTextFlags flags) {
    return Item(options, [&](const FrameState& s, ItemSize size) {
        std::string value(text);
        const int pushed = GuiDetail::PushTint(s, {ImGuiCol_FrameBg, ImGuiCol_FrameBgHovered,
                                                   ImGuiCol_FrameBgActive, ImGuiCol_Text});
        // In a horizontal group a field without a width gets 120 GUI units, which is 240 pixels at
        // scale 2.
        ImGui::SetNextItemWidth(size.width > 0.0f ? size.width : 120.0f * GuiDetail::Scale(s));
        ImGui::InputText("##field", &value, flags);
        ImGui::PopStyleColor(pushed);
        return value;
    });
}

void BeginLayoutGroup(Scope scope) {
    FrameState& s = GuiDetail::State();
    // The new group takes its place in the parent as a single item; EndScope adds it to the
    // parent's count once it is closed.
    Place(LayoutScope(s));
    ImGui::BeginGroup();
    // Layout groups don't clip, so the current clip is carried over unchanged.
    Container group{scope, {}, GuiDetail::CurrentClip(s)};
    s.stack.push_back(group);
}

void EndScope(Scope scope, const char* what) {
    FrameState& s = GuiDetail::State();
    // Implicit areas are refused too: they had no BeginArea, so an EndArea that meets one is
    // unmatched.
    if (s.stack.empty() || s.stack.back().scope != scope || s.stack.back().implicit) {
        throw InvalidOperationError(std::string(what) + " without its matching Begin call");
    }
    // A copy, because the entry itself is gone after the pop.
    const Container closed = s.stack.back();
    switch (scope) {
        case Scope::Horizontal:
        case Scope::Vertical: ImGui::EndGroup(); break;
        case Scope::ScrollView: ImGui::EndChild(); break;
        case Scope::Area:
            // The reverse of OpenArea: the clip comes off while its window is still the current
            // one.
            if (closed.pushedClip) ImGui::PopClipRect();
            GuiDetail::EndWindow(s);
            break;
        // Gui::EndGroup closes these; no call in GuiLayout passes this scope.
        case Scope::Group: break;
    }
    s.stack.pop_back();
    // An area sits at its own rect outside the parent's flow, so it takes no place there and
    // leaves lastRect alone.
    if (scope == Scope::Area) return;
    // EndGroup and EndChild leave the whole closed scope as ImGui's last item. Converting after
    // the pop expresses its rect in the units of the enclosing scope.
    s.lastRect = GuiDetail::ToGui(s, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    ++LayoutScope(s).items;
}

}  // namespace

void GuiLayout::BeginArea(const Rect& rect) { OpenArea(GuiDetail::State(), rect, false); }

void GuiLayout::EndArea() { EndScope(Scope::Area, "GuiLayout::EndArea"); }

void GuiLayout::Label(std::string_view text, GuiLayoutOptions options) {
    Item(options, [&](const FrameState& s, ItemSize size) {
        if (options.width > 0.0f) {
            // The wrap position is local to the window, so the cursor's local x plus the width
            // ends the text exactly at the requested width.
            ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + size.width);
        } else {
            // For ImGui a negative value turns wrapping off and 0 wraps at the content edge; a
            // horizontal label thus stays on one line.
            ImGui::PushTextWrapPos(size.horizontal ? -1.0f : 0.0f);
        }
        const int pushed = GuiDetail::PushTint(s, {ImGuiCol_Text});
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
        ImGui::PopStyleColor(pushed);
        ImGui::PopTextWrapPos();
        return 0;
    });
}

bool GuiLayout::Button(std::string_view text, GuiLayoutOptions options) {
    return Item(options, [&](const FrameState& s, ItemSize size) {
        const int pushed = GuiDetail::PushTint(s, {ImGuiCol_Button, ImGuiCol_ButtonHovered, ImGuiCol_ButtonActive,
                                                   ImGuiCol_Text});
        // A size of 0 makes ImGui fit the button to its label on that axis.
        const bool clicked = ImGui::Button((std::string(text) + "###button").c_str(), ImVec2(size.width, size.height));
        ImGui::PopStyleColor(pushed);
        return clicked;
    });
}

std::string GuiLayout::TextField(std::string_view text, GuiLayoutOptions options) { return Field(text, options, 0); }

std::string GuiLayout::PasswordField(std::string_view text, char /*mask*/, GuiLayoutOptions options) {
    return Field(text, options, ImGuiInputTextFlags_Password);
}

int GuiLayout::SelectionGrid(int selected, std::span<const std::string> texts, int xCount, GuiLayoutOptions options) {
    return Item(options, [&](const FrameState& s, ItemSize size) {
        const int columns = std::max(1, xCount);
        // Rounds up, so 5 texts in 2 columns take 3 rows. An empty list counts as one row, which
        // keeps the default height positive.
        const int rows = std::max(1, (static_cast<int>(texts.size()) + columns - 1) / columns);
        const float spacing = ImGui::GetStyle().ItemSpacing.y;
        // Without a width, as in horizontal groups, the grid gets 80 GUI units per column: 3
        // columns make 240.
        const float width = size.width > 0.0f ? size.width : 80.0f * GuiDetail::Scale(s) * columns;
        const float height =
            size.height > 0.0f ? size.height : rows * ImGui::GetFrameHeight() + spacing * static_cast<float>(rows - 1);
        return GuiDetail::DrawGrid(s, ImGui::GetCursorScreenPos(), ImVec2(width, height), selected, texts, columns);
    });
}

void GuiLayout::Space(float pixels) {
    FrameState& s = GuiDetail::State();
    Container& scope = LayoutScope(s);
    const bool horizontal = Place(scope);
    // Negative amounts count as 0, so Space can't pull later items back over earlier ones.
    const float amount = std::max(0.0f, pixels * GuiDetail::Scale(s));
    // Bypasses Item and so uses no widget number: adding a space doesn't change the IDs of later
    // widgets. It is still counted in scope.items, so a horizontal group carries on along the same
    // line after it.
    ImGui::Dummy(horizontal ? ImVec2(amount, 0.0f) : ImVec2(0.0f, amount));
    ++scope.items;
}

void GuiLayout::BeginHorizontal(GuiLayoutOptions /*options*/) { BeginLayoutGroup(Scope::Horizontal); }
void GuiLayout::EndHorizontal() { EndScope(Scope::Horizontal, "GuiLayout::EndHorizontal"); }
void GuiLayout::BeginVertical(GuiLayoutOptions /*options*/) { BeginLayoutGroup(Scope::Vertical); }
void GuiLayout::EndVertical() { EndScope(Scope::Vertical, "GuiLayout::EndVertical"); }

Vector2 GuiLayout::BeginScrollView(Vector2 scrollPosition, GuiLayoutOptions options) {
    FrameState& s = GuiDetail::State();
    const float scale = GuiDetail::Scale(s);
    Place(LayoutScope(s));
    // For a child region, 0 means the space that is left in the window on that axis.
    const ImVec2 size(options.width > 0.0f ? options.width * scale : 0.0f,
                      options.height > 0.0f ? options.height * scale : 0.0f);
    // The child's name carries the widget number: an ID pushed around BeginChild would be popped inside the child.
    ImGui::BeginChild(("##scroll" + std::to_string(s.widget++)).c_str(), size, false);
    ImGui::SetWindowFontScale(scale);
    Container view{Scope::ScrollView, {}, GuiDetail::CurrentClip(s)};
    view.ownsWindow = true;
    s.stack.push_back(view);
    const Vector2 actual{ImGui::GetScrollX() / scale, ImGui::GetScrollY() / scale};
    // The caller moved the view: follow it from the next frame on and report its value meanwhile.
    const Vector2 moved = (actual - scrollPosition) * scale;
    if (std::fabs(moved.x) > 0.5f || std::fabs(moved.y) > 0.5f) {
        ImGui::SetScrollX(scrollPosition.x * scale);
        ImGui::SetScrollY(scrollPosition.y * scale);
        return scrollPosition;
    }
    return actual;
}

void GuiLayout::EndScrollView() { EndScope(Scope::ScrollView, "GuiLayout::EndScrollView"); }

// BeginPass resets the value, so before the first widget of a pass this is an empty Rect rather
// than one from an earlier component.
Rect GuiLayout::LastRect() { return GuiDetail::State().lastRect; }

}  // namespace Engine
