#pragma once
// The automatic-layout half of the immediate-mode GUI: widgets placed one after another inside areas.

#include <span>
#include <string>
#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// Fixed sizes of a layout widget in GUI units; 0 lets the layout choose (full width in vertical groups, the
/// content's size in horizontal ones).
struct GuiLayoutOptions {
    float width = 0.0f;
    float height = 0.0f;
};

/// Widgets stacked vertically (or along a horizontal group) inside a layout area, each area one undecorated ImGui
/// window. Layout calls outside any area lay out over the whole screen. The rules of Gui apply: only inside an
/// OnGUI pass, Begin and End paired (a mismatched End throws InvalidOperationError).
class GuiLayout {
public:
    /// Starts an area at rect (GUI units, in the enclosing group or area); layout starts at its top-left corner.
    static void BeginArea(const Rect& rect);
    static void EndArea();

    static void Label(std::string_view text, GuiLayoutOptions options = {});
    /// True in the pass where the button was clicked.
    [[nodiscard]] static bool Button(std::string_view text, GuiLayoutOptions options = {});
    [[nodiscard]] static std::string TextField(std::string_view text, GuiLayoutOptions options = {});
    [[nodiscard]] static std::string PasswordField(std::string_view text, char mask = '*',
                                                   GuiLayoutOptions options = {});
    [[nodiscard]] static int SelectionGrid(int selected, std::span<const std::string> texts, int xCount,
                                           GuiLayoutOptions options = {});
    /// Empty space of that many GUI units along the current group's direction.
    static void Space(float pixels);

    static void BeginHorizontal(GuiLayoutOptions options = {});
    static void EndHorizontal();
    static void BeginVertical(GuiLayoutOptions options = {});
    static void EndVertical();

    /// A scrolled region filling the rest of the area (or options' size); returns the scroll position to pass in
    /// next time: the caller's value, or where the user scrolled to.
    [[nodiscard]] static Vector2 BeginScrollView(Vector2 scrollPosition, GuiLayoutOptions options = {});
    static void EndScrollView();

    /// The rectangle of the last widget drawn in this pass, in GUI units of the current scope.
    [[nodiscard]] static Rect LastRect();
};

}  // namespace Engine
