#pragma once
// The immediate-mode GUI of OnGUI passes: widgets at explicit rectangles.

#include <span>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

namespace Engine {

/// GUI space is in pixels with the origin at the top left and y down, mapped to the screen by the GUI matrix
/// (translation and scale; text and spacing scale with it). Rects are relative to the innermost open group or
/// layout area. Every call is valid only inside an OnGUI pass (GuiHost::RunPass) and throws
/// InvalidOperationError elsewhere; Begin and End calls must pair within one pass.
///
/// Widgets keep their identity by call order within a pass, so a pass should draw the same widgets in the same
/// order from frame to frame while the user presses a button or types into a field.
class Gui {
public:
    /// The GUI matrix; identity at the start of every component's pass.
    [[nodiscard]] static Matrix4x4 GetMatrix();
    static void SetMatrix(const Matrix4x4& matrix);
    /// The tint of every widget (alpha 0 makes a widget invisible but still usable); white at each pass start.
    [[nodiscard]] static Color GetColor();
    static void SetColor(Color color);

    /// A panel with its text centred at the top. Takes no input.
    static void Box(const Rect& rect, std::string_view text = {});
    /// Text wrapped to the rect's width. Takes no input.
    static void Label(const Rect& rect, std::string_view text);
    /// True in the pass where the button was clicked (pressed on it and released over it).
    [[nodiscard]] static bool Button(const Rect& rect, std::string_view text);
    /// An editable line; returns the text after this pass's edits. maxLength < 0 means unlimited.
    [[nodiscard]] static std::string TextField(const Rect& rect, std::string_view text, int maxLength = -1);
    /// As TextField, shown as one mask character per character.
    [[nodiscard]] static std::string PasswordField(const Rect& rect, std::string_view text, char mask = '*');
    /// A grid of buttons, xCount per row, with `selected` highlighted; returns the index clicked in this pass, else
    /// `selected`. xCount below 1 counts as 1.
    [[nodiscard]] static int SelectionGrid(const Rect& rect, int selected, std::span<const std::string> texts,
                                           int xCount);

    /// Moves the origin to rect's corner and clips what is drawn inside to rect until EndGroup.
    static void BeginGroup(const Rect& rect);
    /// Throws InvalidOperationError when the innermost open scope is not a group.
    static void EndGroup();
};

}  // namespace Engine
