// Scroll views: page choice after a drag and the snap, and the infinite list's recycling at either end.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KitTestSupport.h"
#include "engine/Lifetime.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "ui/InfiniteScrollViewMono.h"
#include "ui/PagedScrollViewMono.h"

namespace {

using namespace Tavro::UI;

// Exercises page snapping and endless lists on real scroll views built in code, at 60 frames per
// second. The page tests fake a drag with OnBeginDrag, a new scroll position and OnEndDrag, then
// let an update choose the page and move the view. The list tests pass delegates that record the
// indices made and destroyed, then compare them with the live items. Positions are normalised,
// from 0 to 1 over the content size minus the 100-unit viewport, and the expected numbers follow
// from that.
Engine::RectTransform& RectOf(Engine::GameObject& object) {
    // The reference cast throws std::bad_cast for a plain transform, so objects passed in must
    // come from CreateWithRect.
    return dynamic_cast<Engine::RectTransform&>(*object.transform());
}

// A scroll view over the middle of the screen: a 100 x 100 viewport and content of `contentSize`.
Engine::ScrollView& MakeScrollView(Engine::Vector2 contentSize, bool horizontal) {
    Engine::GameObject* root = Engine::GameObject::CreateWithRect("Scroll");
    RectOf(*root).sizeDelta = {1000.0f, 1000.0f};
    // No size is set here: the 100 x 100 viewport is what CreateWithRect gives by default, and the
    // numbers in both suites depend on it.
    Engine::GameObject* viewport = Engine::GameObject::CreateWithRect("Viewport");
    viewport->transform()->SetParent(root->transform(), false);
    Engine::GameObject* content = Engine::GameObject::CreateWithRect("Content");
    content->transform()->SetParent(viewport->transform(), false);
    RectOf(*content).sizeDelta = contentSize;
    auto* view = root->AddComponent<Engine::ScrollView>();
    view->viewport = &RectOf(*viewport);
    view->content = &RectOf(*content);
    // Exactly one axis is enabled, so a test reads and sets the position of that axis.
    view->horizontal = horizontal;
    view->vertical = !horizontal;
    return *view;
}

class PagedScrollViewTest : public UITest::TimedFixture {
protected:
    PagedScrollViewTest() : TimedFixture(1.0f / 60.0f) {
        host.Step();
        // 500 wide in a viewport of 100 leaves 400 to scroll, so one page of 100 is 0.25 of the
        // range.
        scroll = &MakeScrollView({500.0f, 100.0f}, true);
        paged = scroll->gameObject()->AddComponent<PagedScrollViewMono>();
        paged->scrollRect = scroll;
        // The pages are not put under the content; their number is what counts. Five of them place
        // page i at i / 4, so page 3 is at 0.75.
        for (int i = 0; i < 5; ++i) paged->pages.emplace_back(&RectOf(*Engine::GameObject::CreateWithRect("Page")));
    }
    float X() const { return scroll->horizontalNormalizedPosition(); }
    // A drag from `page` that ends at x; the page chosen.
    int DragEnd(int page, float x) {
        // Jumps without animation, which fixes both the current page and the position, so the
        // cases can share one view whatever the last one left behind.
        paged->SetPage(page, false);
        paged->OnBeginDrag({});
        scroll->SetHorizontalNormalizedPosition(x);
        paged->OnEndDrag({});
        // The components are updated directly instead of through a host step, and the page is read
        // after both calls.
        paged->Update();
        paged->LateUpdate();
        return paged->currentPageIdx;
    }

    Engine::ScrollView* scroll = nullptr;
    PagedScrollViewMono* paged = nullptr;
};

TEST_F(PagedScrollViewTest, DragEndChoosesThePage) {
    struct Case {
        int from;
        float x;
        int page;
    };
    // Multiplying x by 4 gives the position in pages. 0.40 is 1.6 and rounds to page 2. 0.28 is
    // 1.12 and would round back to page 1, but it lies 0.12 of a page past the start, over the 0.1
    // threshold, so the view moves one page on in that direction.
    const Case cases[] = {
        {1, 0.28f, 2},   // 0.03 past its page is more than a tenth of a page
        {1, 0.26f, 1},   // within the threshold
        {1, 0.22f, 0},   // the same rule to the left
        {1, 0.40f, 2},   // nearer page 2
        {0, 0.375f, 2},  // 1.5 pages: halves round to the even page
        {0, 0.625f, 2},  // 2.5 pages
        {4, 1.0f, 4},    // on the last page
    };
    for (const Case& c : cases) EXPECT_EQ(DragEnd(c.from, c.x), c.page) << "from " << c.from << " to " << c.x;
}

TEST_F(PagedScrollViewTest, OverscrollPastTheEndStaysOnTheLastPage) {
    paged->SetPage(4, false);
    paged->OnEndDrag({});
    // With no threshold, the smallest offset past page 4 counts as a move to the next page, so
    // only the limit to the last page keeps the index at 4.
    paged->pageChangeThreshold = 0.0f;
    scroll->content->anchoredPosition.x -= 10.0f;  // dragged beyond the right edge
    // 10 of 400 units gives 1.025. The check makes sure that the view was really past its end and
    // had not been clamped.
    ASSERT_GT(X(), 1.0f);
    paged->Update();
    EXPECT_EQ(paged->currentPageIdx, 4);
}

TEST_F(PagedScrollViewTest, SetPageJumpsOrSnapsNeverSlowerThanItsFloor) {
    paged->SetPage(3, false);
    EXPECT_FLOAT_EQ(X(), 0.75f);
    // 1 on the page the view rests on, falling to 0 one page away. Page 0 is three pages off and
    // still gives 0, not a negative value.
    EXPECT_EQ(paged->GetNormalizedDistanceToScrollPos(3), 1.0f);
    EXPECT_EQ(paged->GetNormalizedDistanceToScrollPos(2), 0.0f);
    EXPECT_EQ(paged->GetNormalizedDistanceToScrollPos(0), 0.0f);

    paged->SetPage(2, false);
    paged->SetPage(1, true);
    EXPECT_FLOAT_EQ(X(), 0.5f) << "animated: nothing moves before the next frame";
    float previous = X();
    host.Step();
    // The distance from 0.5 to 0.25 is 0.25; five times that is 1.25 per second, or 1.25 / 60 in
    // one frame.
    EXPECT_NEAR(previous - X(), 1.25f / 60.0f, 1e-4f) << "five times the distance per second";
    int frames = 1;
    for (; frames < 100 && X() != 0.25f; ++frames) {
        previous = X();
        host.Step();
        const float moved = previous - X();
        // Speed falls with the distance until the floor of 1 per second takes over, below a
        // distance of 0.2. Without it the view would creep towards the page and not arrive. The
        // last move may be shorter, because it stops exactly on 0.25.
        EXPECT_TRUE(X() == 0.25f || moved >= 1.0f / 60.0f - 1e-5f) << "frame " << frames << " moved " << moved;
    }
    EXPECT_EQ(X(), 0.25f);

    paged->OnBeginDrag({});
    // 0.3 is off page 1, so without the drag the next step would pull the view back towards 0.25.
    scroll->SetHorizontalNormalizedPosition(0.3f);
    host.Step();
    EXPECT_FLOAT_EQ(X(), 0.3f) << "no snapping during a drag";
}

TEST_F(PagedScrollViewTest, FewerThanTwoPagesNeverMoves) {
    // With one page, dividing an index by the page count minus one would divide by zero, so this
    // case needs its own answer: position 0 and no movement.
    paged->pages.resize(1);
    scroll->SetHorizontalNormalizedPosition(0.4f);
    paged->OnEndDrag({});
    host.Step();
    // Ignored altogether: neither the position nor the current page changes.
    paged->SetPage(3, false);
    EXPECT_FLOAT_EQ(X(), 0.4f);
    EXPECT_EQ(paged->currentPageIdx, 0);
    EXPECT_EQ(paged->GetPageNormalizedPos(0), 0.0f);
}

class InfiniteScrollViewTest : public UITest::TimedFixture {
protected:
    // With the spacing of 5, each item takes up 25 units of the content.
    static constexpr float kItemHeight = 20.0f;

    InfiniteScrollViewTest() : TimedFixture(1.0f / 60.0f) {
        host.Step();
        // Ten 20-high items with 5 spacing in a 100-high viewport.
        scroll = &MakeScrollView({100.0f, 245.0f}, false);
        scroll->content->gameObject()->AddComponent<Engine::VerticalLayoutGroup>()->spacing = 5.0f;
        list = scroll->gameObject()->AddComponent<InfiniteScrollViewMono>();
        list->scrollRect = scroll;
    }
    InfiniteScrollViewSettings Settings(int first, InfiniteScrollViewSettings::Direction direction) {
        // The delegates write to the fixture's vectors through `this`, so the settings may be used
        // only while the fixture lives.
        return {first, 10, 100, direction,
                [this](int idx) {
                    created.push_back(idx);
                    Engine::GameObject* item = Engine::GameObject::CreateWithRect("Item");
                    RectOf(*item).sizeDelta = {100.0f, kItemHeight};
                    return item;
                },
                [this](Engine::GameObject* item, int idx) {
                    destroyed.push_back(idx);
                    Engine::Destroy(item);
                }};
    }
    std::vector<int> Live() const {
        std::vector<int> indices;
        // `at` throws for an item without an index, so each call also checks that the list and the
        // map agree.
        for (const auto& item : list->items) indices.push_back(list->itemIdxMap.at(item->InstanceId()));
        return indices;
    }
    float Y() const { return scroll->verticalNormalizedPosition(); }

    Engine::ScrollView* scroll = nullptr;
    InfiniteScrollViewMono* list = nullptr;
    std::vector<int> created;
    std::vector<int> destroyed;
};

TEST_F(InfiniteScrollViewTest, ScrolledToTheBottomRecyclesTopItemsToTheBottom) {
    list->Setup(Settings(1, InfiniteScrollViewSettings::Direction::TopToBottom));
    EXPECT_EQ(Live(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(scroll->content->GetChild(0), list->items.front()->transform()) << "children follow the list";
    EXPECT_FLOAT_EQ(Y(), 1.0f);
    // Setup makes its items through the same delegate; clearing here leaves just the recycled ones
    // to compare.
    created.clear();

    list->Update();
    EXPECT_TRUE(destroyed.empty()) << "at the top with item 1 first nothing is made above it";

    scroll->SetVerticalNormalizedPosition(0.0f);
    // The view already sits at the bottom, where items would be swapped, so the drag alone
    // explains why nothing is made.
    scroll->OnBeginDrag({});
    ASSERT_TRUE(scroll->IsDragging());
    list->Update();
    EXPECT_TRUE(created.empty()) << "nothing is recycled while the view is dragged";
    scroll->OnEndDrag({});

    scroll->velocity = {0.0f, 30.0f};
    list->Update();
    // Each swap moves the view up by 25 / 145; from 0 it passes 0.3 after two.
    EXPECT_EQ(created, (std::vector<int>{11, 12}));
    EXPECT_EQ(destroyed, (std::vector<int>{1, 2}));
    // Each item added below is paid for by one removed above, which keeps the content at 245 high
    // and the scroll range at 145.
    EXPECT_EQ(list->items.size(), 10u);
    EXPECT_NEAR(Y(), 50.0f / 145.0f, 1e-5f);
    EXPECT_EQ(scroll->velocity.y, 30.0f) << "a fling keeps going while items are swapped";
    EXPECT_EQ(scroll->content->GetChild(scroll->content->childCount() - 1), list->items.back()->transform());
}

TEST_F(InfiniteScrollViewTest, AtMostTheFrameLimitIsMadeAtOneEnd) {
    list->Setup(Settings(1, InfiniteScrollViewSettings::Direction::TopToBottom));
    list->settings->nMaxItemGenerationPerFrame = 3;
    // No scroll position reaches 2, so the stop after items 11, 12 and 13 comes from the limit of
    // 3, and items 1 to 3 have left the top.
    list->settings->infiniteScrollBottomThreshold = 2.0f;  // always below: only the limit stops it
    created.clear();
    list->Update();
    EXPECT_EQ(created, (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(Live().front(), 4);
}

TEST_F(InfiniteScrollViewTest, BottomToTopGrowsUpwardsAndScrollsInFromTheTop) {
    list->Setup(Settings(5, InfiniteScrollViewSettings::Direction::BottomToTop));
    // The first index sits at the bottom and the numbers rise upwards, so ten items from 5 put 14
    // at the top.
    EXPECT_EQ(Live(), (std::vector<int>{14, 13, 12, 11, 10, 9, 8, 7, 6, 5}));
    EXPECT_FLOAT_EQ(Y(), 0.0f);
    created.clear();
    list->Update();  // at the bottom: item 4 goes below, 14 leaves the top
    EXPECT_EQ(created.front(), 4);
    EXPECT_EQ(destroyed.front(), 14);

    scroll->SetVerticalNormalizedPosition(1.0f);
    created.clear();
    list->Update();
    ASSERT_FALSE(created.empty());
    // Items made at the top go in one above the other, so the last one made ends up first in the
    // list.
    EXPECT_EQ(Live().front(), created.back());
    EXPECT_GT(created.front(), 10);
}

TEST_F(InfiniteScrollViewTest, NothingMovesWithoutSetupOrRoomToScroll) {
    list->Update();
    EXPECT_TRUE(created.empty());

    // Content shorter than the viewport leaves no range to divide by, which is why the position is
    // also checked for NaN below.
    scroll->content->sizeDelta.y = 80.0f;  // no taller than the viewport
    list->Setup(Settings(1, InfiniteScrollViewSettings::Direction::TopToBottom));
    created.clear();
    list->Update();
    EXPECT_TRUE(created.empty());
    EXPECT_FALSE(std::isnan(Y()));
}

TEST_F(InfiniteScrollViewTest, UnknownItemsAndDuplicatesFail) {
    list->Setup(Settings(1, InfiniteScrollViewSettings::Direction::TopToBottom));
    Engine::GameObject* stranger = Engine::GameObject::CreateWithRect("Stranger");
    // The object was not made by the list, so it has no entry in the index map and the lookup
    // throws.
    EXPECT_THROW((void)list->DestroyItem(stranger), std::out_of_range);
    Engine::GameObject* first = list->items.front().Get();
    // Returning an item the list already holds repeats its instance id, which would give one
    // object two indices.
    list->settings->createNewItemDelegate = [first](int) { return first; };
    EXPECT_THROW((void)list->CreateItem(50, true), std::invalid_argument);
}

}  // namespace
