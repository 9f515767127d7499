#pragma once
// Layout groups place the active rect-transform children of their object; FitToContent sizes its object to what
// its layout group needs. Both are rebuilt once per frame after LateUpdate.

#include <vector>

#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace Engine {

class RectTransform;

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    ENGINE_REFLECT(RectOffset, left, right, top, bottom)
};

/// The base of the layout groups. Children are the active rect transforms directly below, in sibling order; each
/// keeps its own size unless the group controls it. The group anchors every child at its own top-left corner.
class LayoutGroup : public SceneComponent {
public:
    RectOffset padding;
    /// Where the children sit inside the padded area when they do not fill it.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// The size the children need with padding and spacing, in the object's units.
    [[nodiscard]] virtual Vector2 PreferredSize() = 0;
    /// Places (and where controlled, sizes) the children inside the object's current rectangle.
    virtual void SetLayout() = 0;

    ENGINE_REFLECT(LayoutGroup, padding, childAlignment)

protected:
    [[nodiscard]] std::vector<RectTransform*> Children() const;
    /// Puts child with its top-left corner at (x, y) measured from the top-left of the object's rectangle (y
    /// downward).
    static void PlaceTopLeft(RectTransform& child, float x, float y);
};

/// Children one after another along an axis (vertical: top to bottom; horizontal: left to right).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    /// Size the children across the axis to fill the padded area (width in a vertical group, height in a
    /// horizontal one; the other flag has no effect there).
    bool childControlWidth = false;
    bool childControlHeight = false;

    [[nodiscard]] Vector2 PreferredSize() override;
    void SetLayout() override;

    ENGINE_REFLECT(HorizontalOrVerticalLayoutGroup, spacing, childControlWidth, childControlHeight)

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Children in cells of cellSize, rows filled left to right from the top.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    [[nodiscard]] Vector2 PreferredSize() override;
    void SetLayout() override;

    ENGINE_REFLECT(GridLayoutGroup, cellSize, spacing, constraint, constraintCount)

private:
    [[nodiscard]] int Columns(int childCount) const;
};

enum class FitMode { Unconstrained, PreferredSize };

/// Sets its object's size on the fitted axes to its layout group's preferred size (kept as is without a group).
class FitToContent : public SceneComponent {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();

    ENGINE_REFLECT(FitToContent, horizontalFit, verticalFit)
};

/// Runs the layout pass over every active, enabled group and fitter: sizes from the deepest up, then positions
/// from the top down.
class LayoutRebuilder {
public:
    static void RebuildAll();
};

}  // namespace Engine

// Registered in the header: every file that includes it registers the class, so scene files can name it even
// when the static library would otherwise drop the object file that defines it.
ENGINE_COMPONENT(Engine::VerticalLayoutGroup, "VerticalLayoutGroup", 0, Engine::ComponentFlags::Single);
ENGINE_COMPONENT(Engine::HorizontalLayoutGroup, "HorizontalLayoutGroup", 0, Engine::ComponentFlags::Single);
ENGINE_COMPONENT(Engine::GridLayoutGroup, "GridLayoutGroup", 0, Engine::ComponentFlags::Single);
ENGINE_COMPONENT(Engine::FitToContent, "FitToContent", 0, Engine::ComponentFlags::Single);
