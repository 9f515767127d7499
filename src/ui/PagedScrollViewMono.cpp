/*
 * Maps pages to evenly spaced horizontal scroll positions and moves the view towards the current
 * page. `currentPageIdx` is the shared target: SetPage and the drag handling in Update choose it,
 * and the end of Update steps the position towards it. With fewer than two pages there is nothing
 * to scroll, and the position is left alone.
 */
#include "ui/PagedScrollViewMono.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "ui/UIMath.h"

namespace Tavro::UI {

float PagedScrollViewMono::GetPageNormalizedPos(int pageIdx) const {
    if (PageCount() < 2) return 0.0f;
    // With 5 pages the positions are 0, 0.25, 0.5, 0.75 and 1.
    return static_cast<float>(pageIdx) / static_cast<float>(PageCount() - 1);
}

float PagedScrollViewMono::GetNormalizedDistanceToScrollPos(int pageIdx) const {
    if (PageCount() < 2 || !scrollRect) return 0.0f;
    const float d = std::abs(GetPageNormalizedPos(pageIdx) - scrollRect->horizontalNormalizedPosition()) *
                    static_cast<float>(PageCount() - 1);
    // The result is a closeness: 1 on the page, 0 from one page away. With 5 pages and the view at
    // 0.6, page 2 gives 0.6 and page 3 gives 0.4.
    return 1.0f - std::min(d, 1.0f);
}

void PagedScrollViewMono::UpdatePageSizes() {
    if (!canvas) return;
    const auto size = UIMath::TryCalculateFullScreenPageDeltaSize(*canvas);
    if (!size) return;
    for (const auto& page : pages)
        if (page) page->sizeDelta = *size;
}

int PagedScrollViewMono::ClampPage(int pageIdx) const noexcept {
    // The inner max keeps the upper bound at 0 or more without pages, as std::clamp requires
    // ordered bounds.
    return std::clamp(pageIdx, 0, std::max(PageCount() - 1, 0));
}

void PagedScrollViewMono::SetPage(int pageIdx, bool animate) {
    currentPageIdx = ClampPage(pageIdx);
    // With `animate` only the index changes here, not the scroll position.
    if (!animate && scrollRect && PageCount() >= 2)
        scrollRect->SetHorizontalNormalizedPosition(GetPageNormalizedPos(currentPageIdx));
}

void PagedScrollViewMono::OnBeginDrag(const Engine::PointerEventData&) { onDrag = true; }

void PagedScrollViewMono::OnEndDrag(const Engine::PointerEventData&) {
    onDrag = false;
    onDragEnd = true;
}

void PagedScrollViewMono::Update() {
    if (!scrollRect || PageCount() < 2) return;
    const float a = 1.0f / static_cast<float>(PageCount() - 1);
    float x = scrollRect->horizontalNormalizedPosition();
    if (onDragEnd) {
        // nearbyint rounds halves to the even neighbour.
        const int p = static_cast<int>(std::nearbyint(x / a));
        // A different nearest page is taken directly; otherwise a large enough offset picks the
        // neighbour. With 5 pages and a threshold of 0.2, x = 0.32 on page 1 is 0.07 off, more
        // than 0.05, so page 2 is chosen.
        if (p != currentPageIdx) currentPageIdx = p;
        else if (std::abs(x - static_cast<float>(p) * a) > a * pageChangeThreshold)
            currentPageIdx += x >= static_cast<float>(p) * a ? 1 : -1;
        // An overscroll past the first or last page would otherwise aim outside the view.
        currentPageIdx = ClampPage(currentPageIdx);
    }
    if (onDrag) return;
    const float target = static_cast<float>(currentPageIdx) * a;
    const float distance = std::abs(x - target);
    if (distance == 0.0f) return;
    // This is the step for one frame. It shrinks with the distance, and snapSpeedMin keeps the
    // final approach from crawling.
    const float speed = std::max(snapSpeedMin, distance * snapSpeedMultiplier) * Engine::Time::Delta();
    // A step that would reach or pass the target lands exactly on it, so the view does not swing
    // around the page.
    x = distance <= speed ? target : x + (target > x ? speed : -speed);
    scrollRect->SetHorizontalNormalizedPosition(x);
}

}  // namespace Tavro::UI
