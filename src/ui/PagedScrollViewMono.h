#pragma once
// PagedScrollViewMono: a horizontal scroll view of full-screen pages that snaps to a page after each drag.

#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/RectTransform.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollView.h"

namespace Tavro::UI {

/// With n pages, page i sits at horizontal position i / (n - 1). A drag that ends near its page by more than
/// `pageChangeThreshold` of a page moves one page on; one that ends nearer another page goes there. Whenever no
/// drag runs, the view glides to `currentPageIdx`. Fewer than two pages, or no scroll view: nothing moves.
class PagedScrollViewMono : public Engine::SceneComponent,
                            public Engine::IBeginDragHandler,
                            public Engine::IEndDragHandler {
public:
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::ScrollView> scrollRect;
    /// Snap speed per unit of remaining distance.
    float snapSpeedMultiplier = 5.0f;
    /// Lowest snap speed, normalized units per second.
    float snapSpeedMin = 1.0f;
    /// Smaller value means easier to change page.
    float pageChangeThreshold = 0.1f;
    int currentPageIdx = 0;
    std::vector<Engine::Ref<Engine::RectTransform>> pages;
    bool onDrag = false;
    bool onDragEnd = false;

    /// pageIdx / (page count - 1); 0 with fewer than two pages.
    [[nodiscard]] float GetPageNormalizedPos(int pageIdx) const;
    /// 1 on the page, falling to 0 a page or more away.
    [[nodiscard]] float GetNormalizedDistanceToScrollPos(int pageIdx) const;
    /// Sizes every page to the screen; pages keep their size when the canvas gives none.
    void Setup() { UpdatePageSizes(); }
    void UpdatePageSizes();
    /// Goes to pageIdx (clamped to the pages), at once or by the per-frame snapping.
    void SetPage(int pageIdx, bool animate);

    void OnBeginDrag(const Engine::PointerEventData& eventData) override;
    void OnEndDrag(const Engine::PointerEventData& eventData) override;
    void Update() override;
    void LateUpdate() override { onDragEnd = false; }

    ENGINE_REFLECT(PagedScrollViewMono, canvas, scrollRect, snapSpeedMultiplier, snapSpeedMin, pageChangeThreshold,
                   currentPageIdx, pages)

private:
    [[nodiscard]] int PageCount() const noexcept { return static_cast<int>(pages.size()); }
    [[nodiscard]] int ClampPage(int pageIdx) const noexcept;
};

}  // namespace Tavro::UI

ENGINE_COMPONENT(Tavro::UI::PagedScrollViewMono, "PagedScrollViewMono");
