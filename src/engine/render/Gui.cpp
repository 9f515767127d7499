/*
 * Turns calls with explicit rects into ImGui items. The widget calls all go through AtRect, which
 * converts the rect to a pixel box, makes sure a window is open, applies the current clip and a
 * per-call ID, and runs a lambda that emits the widget. BeginGroup and EndGroup draw nothing: they
 * push and pop a Container that changes the origin and clip of the calls between them. Matrix,
 * tint, scope stack and widget counter live in the FrameState of the running pass, shared with
 * GuiLayout, so the order of calls matters. DrawGrid serves both the explicit and the
 * automatic-layout selection grids.
 */
#include "engine/render/Gui.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>

#include "base/Errors.h"
#include "engine/render/GuiState.h"

namespace Engine {

using GuiDetail::FrameState;

namespace {

// Boxes hold the minimum corner in x, y and the maximum corner in z, w. (0,0,100,100) with
// (50,20,200,80) gives (50,20,100,80). Boxes that don't meet give an inverted result, with a
// minimum above its maximum, so don't take z - x as a width unchecked.
ImVec4 Intersect(ImVec4 a, ImVec4 b) noexcept {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

/// Draws one widget at a GUI rect: into the open area's window, or into a window of its own when no area is open.
/// The layout cursor of an open area is left where it was, since explicit rects are outside the layout.
template <class Draw>
auto AtRect(const Rect& rect, bool interactive, Draw&& draw) {
    FrameState& s = GuiDetail::State();
    const ImVec4 box = GuiDetail::ToPixels(s, rect);
    // Decided once, before BeginWindow changes the answer; the same flag picks the matching
    // clean-up at the end.
    const bool ownWindow = !GuiDetail::InWindow(s);
    ImVec2 saved;
    if (ownWindow) {
        GuiDetail::BeginWindow(s, box, interactive);
    } else {
        saved = ImGui::GetCursorScreenPos();
    }
    // Read for both cases, so a group opened while there was no window still clips the widget
    // drawn here.
    const ImVec4 clip = GuiDetail::CurrentClip(s);
    ImGui::PushClipRect(ImVec2(clip.x, clip.y), ImVec2(clip.z, clip.w), true);
    ImGui::SetCursorScreenPos(ImVec2(box.x, box.y));
    // The call's number within the pass is the widget's identity, which lets the draw lambdas use
    // constant labels such as "###button". Adding or dropping a call shifts the IDs of the widgets
    // after it.
    ImGui::PushID(s.widget++);
    auto result = draw(s, box);
    GuiDetail::RecordItem(s);
    ImGui::PopID();
    ImGui::PopClipRect();
    if (ownWindow) {
        GuiDetail::EndWindow(s);
    } else {
        // Puts the layout cursor back, so the next GuiLayout item lands where it would have
        // without this widget.
        ImGui::SetCursorScreenPos(saved);
    }
    return result;
}

// At least 1 pixel each way: ImGui reads a button size of 0 as "fit the label" and a negative one
// as a distance from the right or bottom edge.
ImVec2 Size(ImVec4 box) noexcept { return {std::max(box.z - box.x, 1.0f), std::max(box.w - box.y, 1.0f)}; }

// Edits a private copy of text, which the std::string overload of InputText grows as needed, and
// returns it; the caller must pass the result back in next time or the edit is lost. "##field"
// shows no label, and its uniqueness comes from the ID AtRect pushed.
std::string Field(const FrameState& s, ImVec4 box, std::string_view text, ImGuiInputTextFlags flags) {
    std::string value(text);
    const int pushed = GuiDetail::PushTint(s, {ImGuiCol_FrameBg, ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive,
                                               ImGuiCol_Text});
    ImGui::SetNextItemWidth(Size(box).x);
    ImGui::InputText("##field", &value, flags);
    ImGui::PopStyleColor(pushed);
    return value;
}

}  // namespace

namespace GuiDetail {

// Lays the cells out row by row from origin, in screen pixels, and returns the clicked index or
// else selected unchanged. A selected outside the range, such as -1, highlights no cell.
int DrawGrid(const FrameState& s, ImVec2 origin, ImVec2 size, int selected, std::span<const std::string> texts,
             int xCount) {
    if (texts.empty()) {
        // Still emits an item of the full size, so the caller has something to record and a layout
        // keeps the space.
        ImGui::Dummy(size);
        return selected;
    }
    xCount = std::max(1, xCount);
    // Rounds up: 7 texts in 3 columns give (7 + 2) / 3 = 3 rows, the last holding one cell.
    const int rows = (static_cast<int>(texts.size()) + xCount - 1) / xCount;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    // Gaps lie only between cells. A width of 316 with spacing 8 and 3 columns gives (316 - 16) /
    // 3 = 100, so the cells start at 0, 108 and 216.
    const float cellWidth = std::max(1.0f, (size.x - spacing * static_cast<float>(xCount - 1)) / xCount);
    const float cellHeight = std::max(1.0f, (size.y - spacing * static_cast<float>(rows - 1)) / rows);
    int result = selected;
    // The group makes the cells count as one item, so what the caller records afterwards covers
    // the whole grid.
    ImGui::BeginGroup();
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        const int column = i % xCount;
        const int row = i / xCount;
        ImGui::SetCursorScreenPos(ImVec2(origin.x + static_cast<float>(column) * (cellWidth + spacing),
                                         origin.y + static_cast<float>(row) * (cellHeight + spacing)));
        const ImGuiStyle& style = ImGui::GetStyle();
        int pushed = PushTint(s, {ImGuiCol_Text, ImGuiCol_ButtonHovered, ImGuiCol_ButtonActive});
        // The selected cell looks pressed.
        const ImVec4 base = style.Colors[i == selected ? ImGuiCol_ButtonActive : ImGuiCol_Button];
        ImGui::PushStyleColor(ImGuiCol_Button, ImGui::ColorConvertU32ToFloat4(Tinted(s, base)));
        // The button colour was pushed by hand because its base depends on the selection; it must
        // be counted for the single pop below.
        ++pushed;
        // Keeps cells apart, since they share the "###cell" ID and may even have equal texts.
        ImGui::PushID(i);
        if (ImGui::Button((texts[static_cast<std::size_t>(i)] + "###cell").c_str(), ImVec2(cellWidth, cellHeight))) {
            result = i;
        }
        ImGui::PopID();
        ImGui::PopStyleColor(pushed);
    }
    ImGui::EndGroup();
    return result;
}

}  // namespace GuiDetail

Matrix4x4 Gui::GetMatrix() { return GuiDetail::State().matrix; }
// Takes effect for the calls that follow; widgets already drawn in this pass stay where they are.
void Gui::SetMatrix(const Matrix4x4& matrix) { GuiDetail::State().matrix = matrix; }
Color Gui::GetColor() { return GuiDetail::State().color; }
void Gui::SetColor(Color color) { GuiDetail::State().color = color; }

void Gui::Box(const Rect& rect, std::string_view text) {
    AtRect(rect, false, [&](const FrameState& s, ImVec4 box) {
        ImDrawList* draw = ImGui::GetWindowDrawList();
        const float s2 = GuiDetail::Scale(s);
        draw->AddRectFilled(ImVec2(box.x, box.y), ImVec2(box.z, box.w), GuiDetail::Tinted(s, GuiDetail::kBoxColor),
                            3.0f * s2);
        if (!text.empty()) {
            const ImVec2 size = ImGui::CalcTextSize(text.data(), text.data() + text.size());
            // Centres the text: a box from 100 to 300 and a text 80 wide give (400 - 80) / 2 =
            // 160, leaving 60 on both sides.
            const ImVec2 at((box.x + box.z - size.x) * 0.5f, box.y + 3.0f * s2);
            draw->AddText(at, GuiDetail::Tinted(s, ImGui::GetStyle().Colors[ImGuiCol_Text]), text.data(),
                          text.data() + text.size());
        }
        // Draw-list calls create no ImGui item, so this supplies one of the box's size for AtRect
        // to record. The lambda returns 0 because AtRect stores its result and can't hold void.
        ImGui::Dummy(Size(box));
        return 0;
    });
}

void Gui::Label(const Rect& rect, std::string_view text) {
    AtRect(rect, false, [&](const FrameState& s, ImVec4 box) {
        // Narrows the clip to the rect as well, so wrapped text that is too tall is cut at the
        // bottom edge.
        const ImVec4 clip = Intersect(GuiDetail::CurrentClip(s), box);
        ImGui::PushClipRect(ImVec2(clip.x, clip.y), ImVec2(clip.z, clip.w), true);
        // ImGui expects the wrap position relative to the window: a box ending at 300 in a window
        // at 100 wraps at 200.
        ImGui::PushTextWrapPos(box.z - ImGui::GetWindowPos().x);
        const int pushed = GuiDetail::PushTint(s, {ImGuiCol_Text});
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
        ImGui::PopStyleColor(pushed);
        ImGui::PopTextWrapPos();
        ImGui::PopClipRect();
        return 0;
    });
}

bool Gui::Button(const Rect& rect, std::string_view text) {
    return AtRect(rect, true, [&](const FrameState& s, ImVec4 box) {
        const int pushed = GuiDetail::PushTint(s, {ImGuiCol_Button, ImGuiCol_ButtonHovered, ImGuiCol_ButtonActive,
                                                   ImGuiCol_Text});
        // Only the part from "###" on makes the ID, so a label that changes between press and
        // release doesn't lose the click. The copy also supplies the terminating null that a
        // string_view may lack.
        const bool clicked = ImGui::Button((std::string(text) + "###button").c_str(), Size(box));
        ImGui::PopStyleColor(pushed);
        return clicked;
    });
}

std::string Gui::TextField(const Rect& rect, std::string_view text, int maxLength) {
    std::string value = AtRect(rect, true, [&](const FrameState& s, ImVec4 box) { return Field(s, box, text, 0); });
    // Applied after the edit, in bytes: with a maxLength of 3, "abcd" comes back as "abc". 0 gives
    // an empty string and a negative value skips the cut.
    if (maxLength >= 0 && value.size() > static_cast<std::size_t>(maxLength)) value.resize(maxLength);
    return value;
}

std::string Gui::PasswordField(const Rect& rect, std::string_view text, char /*mask*/) {
    // ImGui masks with its own character; the mask argument is kept for the callers' signature.
    return AtRect(rect, true,
                  [&](const FrameState& s, ImVec4 box) { return Field(s, box, text, ImGuiInputTextFlags_Password); });
}

int Gui::SelectionGrid(const Rect& rect, int selected, std::span<const std::string> texts, int xCount) {
    return AtRect(rect, true, [&](const FrameState& s, ImVec4 box) {
        return GuiDetail::DrawGrid(s, ImVec2(box.x, box.y), Size(box), selected, texts, xCount);
    });
}

void Gui::BeginGroup(const Rect& rect) {
    FrameState& s = GuiDetail::State();
    GuiDetail::Container group{GuiDetail::Scope::Group, {}, {}};
    // Worked out before the push, while rect still refers to the enclosing scope. Intersecting
    // with the current clip means a nested group can never show more than its parent.
    group.clip = Intersect(GuiDetail::CurrentClip(s), GuiDetail::ToPixels(s, rect));
    group.offset = Vector2{rect.x, rect.y};
    // With no window open there is no ImGui clip stack to push onto; the clip then stays in the
    // Container, and AtRect applies it for each widget.
    if (GuiDetail::InWindow(s)) {
        ImGui::PushClipRect(ImVec2(group.clip.x, group.clip.y), ImVec2(group.clip.z, group.clip.w), true);
        group.pushedClip = true;
    }
    s.stack.push_back(group);
}

void Gui::EndGroup() {
    FrameState& s = GuiDetail::State();
    // Checked before anything is popped, so a mismatched call leaves the stack as it was.
    if (s.stack.empty() || s.stack.back().scope != GuiDetail::Scope::Group) {
        throw InvalidOperationError("Gui::EndGroup without a matching BeginGroup");
    }
    // Pops only what BeginGroup pushed; popping without that would unbalance ImGui's clip stack.
    if (s.stack.back().pushedClip) ImGui::PopClipRect();
    s.stack.pop_back();
}

}  // namespace Engine
