/*
 * Measures and places the children of layout groups, and sizes objects to fit them. RebuildAll
 * drives a frame's pass: the fitters first ask their groups for PreferredSize and write their own
 * size, then each group's SetLayout arranges children inside the rectangle that results. Positions
 * are worked out from the top-left corner with y downward, and PlaceTopLeft converts them to
 * anchors and pivots. Sizes are measured afresh through RectMath at each step, so the order of
 * writes to a child matters.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/ui/RectMath.h"

namespace Engine {

namespace {

// Horizontal and vertical share of the alignment: 0 start, 0.5 middle, 1 end (x left to right, y top to bottom).
float AlignX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// Relies on the anchor values running row by row, three to a row: value 5 gives 5 / 3 = 1, hence
// 0.5, the middle row.
float AlignY(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

Vector2 SizeOf(const RectTransform& child) { return RectMath::GetRect(child).Size(); }

}  // namespace

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> children;
    const Transform* self = transform();
    for (int i = 0; i < self->childCount(); ++i) {
        Transform* child = self->GetChild(i);
        // Tests the child's own active flag, so children still count when an object further up is
        // inactive.
        if (auto* rect = dynamic_cast<RectTransform*>(child); rect && child->gameObject()->activeSelf())
            children.push_back(rect);
    }
    return children;
}

void LayoutGroup::PlaceTopLeft(RectTransform& child, float x, float y) {
    // Measured before the anchors change, because a stretched child gets part of its size from
    // them. With both anchors at one point, sizeDelta alone is the size.
    const Vector2 size = SizeOf(child);
    child.anchorMin = child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = size;
    // The anchored position locates the pivot, with y upward. A 100x40 child with a centred pivot
    // placed at (10, 20) gets (10 + 50, -(20 + 20)) = (60, -40).
    child.anchoredPosition = {x + child.pivot.x * size.x, -(y + (1.0f - child.pivot.y) * size.y)};
    RectMath::Sync(child);
}

// Adds sizes along the axis and takes the largest across it. A vertical group of 100x30 and 80x50
// children with spacing 10 and padding 5 on each side needs 100 + 10 by 80 + 10 + 10, so 110x100.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
    const auto children = Children();
    float along = 0.0f;
    float across = 0.0f;
    for (RectTransform* child : children) {
        const Vector2 size = SizeOf(*child);
        along += vertical_ ? size.y : size.x;
        across = std::max(across, vertical_ ? size.x : size.y);
    }
    // The guard also keeps the unsigned size() - 1 from wrapping round when there are no children.
    if (children.size() > 1) along += spacing * static_cast<float>(children.size() - 1);
    const float padX = static_cast<float>(padding.left + padding.right);
    const float padY = static_cast<float>(padding.top + padding.bottom);
    return vertical_ ? Vector2{across + padX, along + padY} : Vector2{along + padX, across + padY};
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!self) return;
    const Rect area = RectMath::GetRect(*self);
    const float innerW = area.width - static_cast<float>(padding.left + padding.right);
    const float innerH = area.height - static_cast<float>(padding.top + padding.bottom);
    const auto children = Children();
    for (RectTransform* child : children) {
        // Anchored at a point first, so that sizeDelta is the whole size; then a controlled size across the axis
        // fills the padded area (along the axis it is kept).
        const Vector2 size = SizeOf(*child);
        child->anchorMin = child->anchorMax = {0.0f, 1.0f};
        child->sizeDelta = size;
        if (childControlWidth && vertical_) child->sizeDelta.x = innerW;
        if (childControlHeight && !vertical_) child->sizeDelta.y = innerH;
    }
    const Vector2 needed = PreferredSize();
    // Spare room shifts the whole row or column by the alignment: 100 units to spare with middle
    // alignment start it 50 past the padding. Negative spare counts as zero, so children that do
    // not fit start at the padding and overflow at the far end.
    const float spareAlong = vertical_ ? area.height - needed.y : area.width - needed.x;
    float cursor = (vertical_ ? static_cast<float>(padding.top) : static_cast<float>(padding.left)) +
                   std::max(0.0f, spareAlong) * (vertical_ ? AlignY(childAlignment) : AlignX(childAlignment));
    for (RectTransform* child : children) {
        // Measured again, since the first loop may have changed the size across the axis.
        const Vector2 size = SizeOf(*child);
        if (vertical_) {
            // Not clamped, unlike the start along the axis: a centred child wider than the padded
            // area sticks out equally on both sides.
            const float x = static_cast<float>(padding.left) + (innerW - size.x) * AlignX(childAlignment);
            PlaceTopLeft(*child, x, cursor);
            cursor += size.y + spacing;
        } else {
            const float y = static_cast<float>(padding.top) + (innerH - size.y) * AlignY(childAlignment);
            PlaceTopLeft(*child, cursor, y);
            cursor += size.x + spacing;
        }
    }
}

// Returns at least 1, which SetLayout and PreferredSize need because they divide by it.
int GridLayoutGroup::Columns(int childCount) const {
    const int count = std::max(1, constraintCount);
    switch (constraint) {
        case GridConstraint::FixedColumnCount: return count;
        // Rounds up so that the children fit in the given rows: 7 children in 3 rows need (7 + 3 -
        // 1) / 3 = 3 columns.
        case GridConstraint::FixedRowCount: return std::max(1, (childCount + count - 1) / count);
        case GridConstraint::Flexible: break;
    }
    auto* self = dynamic_cast<const RectTransform*>(transform());
    const float width = self ? RectMath::GetRect(*self).width - static_cast<float>(padding.left + padding.right) : 0;
    const float step = cellSize.x + spacing.x;
    // The last column has no gap after it, so one gap is added to the width before dividing: 320
    // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns.
    return std::max(1, step > 0.0f ? static_cast<int>(std::floor((width + spacing.x) / step)) : 1);
}

Vector2 GridLayoutGroup::PreferredSize() {
    const int n = static_cast<int>(Children().size());
    // Columns that would stay empty take no width: 3 children in a grid of 5 columns are measured
    // as 3. Under Flexible the result depends on the object's current width.
    const int columns = std::min(Columns(n), std::max(1, n));
    const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
    auto span = [](int cells, float cell, float gap) { return cells == 0 ? 0.0f : cells * cell + (cells - 1) * gap; };
    return {span(n == 0 ? 0 : columns, cellSize.x, spacing.x) + static_cast<float>(padding.left + padding.right),
            span(rows, cellSize.y, spacing.y) + static_cast<float>(padding.top + padding.bottom)};
}

void GridLayoutGroup::SetLayout() {
    const auto children = Children();
    const int columns = Columns(static_cast<int>(children.size()));
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& child = *children[i];
        // Fills row by row: with 3 columns, the child at index 4 lands in column 1 of row 1, both
        // counted from 0.
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        child.anchorMin = child.anchorMax = {0.0f, 1.0f};
        child.sizeDelta = cellSize;
        PlaceTopLeft(child, static_cast<float>(padding.left) + col * (cellSize.x + spacing.x),
                     static_cast<float>(padding.top) + row * (cellSize.y + spacing.y));
    }
}

void FitToContent::Fit() {
    auto* self = dynamic_cast<RectTransform*>(transform());
    auto* group = GetComponent<LayoutGroup>();
    if (!self || !group) return;
    const Vector2 preferred = group->PreferredSize();
    // sizeDelta is the size beyond what the anchors give, so the anchors' share is taken off first.
    const Vector2 anchored = RectMath::GetRect(*self).Size() - self->sizeDelta;
    // If the anchors already give 300 and the group needs 120, sizeDelta becomes -180.
    if (horizontalFit == FitMode::PreferredSize) self->sizeDelta.x = preferred.x - anchored.x;
    if (verticalFit == FitMode::PreferredSize) self->sizeDelta.y = preferred.y - anchored.y;
}

void LayoutRebuilder::RebuildAll() {
    // The reverse walk over the fitters is deepest first as long as FindAll lists parents before
    // their children.
    const std::vector<LayoutGroup*> groups = FindAll<LayoutGroup>();
    const std::vector<FitToContent*> fitters = FindAll<FitToContent>();
    // Deepest first, so that a fitted child has its size before its parent's group measures it.
    for (auto it = fitters.rbegin(); it != fitters.rend(); ++it)
        if ((*it)->enabled()) detail::GuardedCall("a layout fitter", [&] { (*it)->Fit(); });
    // Goes forward, so a parent's group has set a child's size before the child's own group
    // divides it up.
    for (LayoutGroup* group : groups)
        if (group->enabled()) detail::GuardedCall("a layout group", [&] { group->SetLayout(); });
}

}  // namespace Engine
