#pragma once
// Engine-internal: the state Gui and GuiLayout share during an OnGUI pass, on top of Dear ImGui. Include only from
// src/engine .cpp files.

#include <imgui.h>

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine::GuiDetail {

/// What a Begin call opened; the matching End must find it on top.
enum class Scope { Group, Area, Horizontal, Vertical, ScrollView };

struct Container {
    Scope scope;
    /// Origin of the scope in GUI units of its parent, added to the rects drawn inside (Group and Area).
    Vector2 offset;
    /// Pixel clip of what is drawn inside.
    ImVec4 clip;
    /// An ImGui window (or child) this scope began and must end.
    bool ownsWindow = false;
    /// A clip rectangle this scope pushed into the enclosing window and must pop.
    bool pushedClip = false;
    /// Layout items placed in this scope so far (horizontal scopes put the next one on the same line).
    int items = 0;
    /// An area opened by a layout call outside any area; closed silently at the end of the pass.
    bool implicit = false;
};

/// One GUI frame's shared state. Lives in the GuiHost; reached through State() while a pass runs.
struct FrameState {
    bool inPass = false;
    int pass = 0;
    int widget = 0;
    int windows = 0;
    Matrix4x4 matrix = Matrix4x4::identity;
    Color color = Color::white;
    std::vector<Container> stack;
    Rect lastRect;
    ImVec2 pointer{-1.0f, -1.0f};
    bool pointerDown = false;
    // Item rectangles per window, of the frame before and of this one: a window lets the pointer through to the
    // windows below where it has no item, so a full-screen area does not block another host's buttons.
    std::unordered_map<std::string, std::vector<ImVec4>> itemsBefore;
    std::unordered_map<std::string, std::vector<ImVec4>> itemsNow;
    /// Per window of the last frame: whether it takes the pointer in this frame (decided before NewFrame).
    std::unordered_map<std::string, bool> hoverable;
    /// Names of the open top-level windows, innermost last; items of scroll views count for their window.
    std::vector<std::string> windowNames;
};

/// The live pass's state; throws InvalidOperationError outside an OnGUI pass.
[[nodiscard]] FrameState& State();
/// The host points this at its state for the length of a pass (null after it).
void SetActive(FrameState* state) noexcept;

/// The uniform scale of the GUI matrix (its y axis), used for fonts and spacing; 1 for a degenerate matrix.
[[nodiscard]] float Scale(const FrameState& state) noexcept;
/// A GUI point (units of the current scope) to pixels, through the scope offsets and the matrix.
[[nodiscard]] ImVec2 ToPixels(const FrameState& state, Vector2 point) noexcept;
/// A GUI rect to its pixel bounding box.
[[nodiscard]] ImVec4 ToPixels(const FrameState& state, const Rect& rect) noexcept;
/// A pixel box back to GUI units of the current scope.
[[nodiscard]] Rect ToGui(const FrameState& state, ImVec2 min, ImVec2 max) noexcept;
/// True when an ImGui window of an area or scroll view is open, so widgets draw into it.
[[nodiscard]] bool InWindow(const FrameState& state) noexcept;
/// The intersection of the clips of every open scope (the whole display when none).
[[nodiscard]] ImVec4 CurrentClip(const FrameState& state) noexcept;

/// Before ImGui::NewFrame: decides which of last frame's windows take the pointer (it is over one of their items,
/// or one of their widgets is held) and sets their flags, so ImGui's hover test of this frame already agrees.
void PrepareHover(FrameState& state);

/// Begins an undecorated ImGui window at a pixel box, scaled for the matrix, with the pointer passing through
/// where the window had no item in the last frame. `interactive` false never takes the pointer.
void BeginWindow(FrameState& state, ImVec4 box, bool interactive);
void EndWindow(FrameState& state);
/// Records the last ImGui item's rectangle as the last rect and as an item of the current window.
void RecordItem(FrameState& state);
/// Pushes ImGui colours tinted by the GUI colour; returns how many to pop.
int PushTint(const FrameState& state, std::initializer_list<ImGuiCol> colors);
[[nodiscard]] ImU32 Tinted(const FrameState& state, ImVec4 color) noexcept;

/// Closes every scope still open (a pass that threw, or forgot an End), ending their ImGui windows and groups.
void Unwind(FrameState& state) noexcept;

/// Draws a selection grid of buttons filling size from origin (pixels); returns the index clicked, else selected.
int DrawGrid(const FrameState& state, ImVec2 origin, ImVec2 size, int selected, std::span<const std::string> texts,
             int xCount);

/// The box style: a dark translucent panel with its text centred at the top.
inline const ImVec4 kBoxColor{0.16f, 0.16f, 0.18f, 0.82f};

}  // namespace Engine::GuiDetail
