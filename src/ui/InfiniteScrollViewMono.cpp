/*
 * Recycles a small window of item objects so that a long list scrolls with few of them. Setup
 * creates the window, and Update then adds an item at the end being approached and destroys one at
 * the opposite end. `items` (in visual order) and `itemIdxMap` describe the same live objects and
 * change together in CreateItem and DestroyItem. After each swap the scroll position is shifted by
 * one item's height, so the visible content does not jump.
 */
#include "ui/InfiniteScrollViewMono.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/Errors.h"
#include "engine/RectTransform.h"
#include "engine/ui/RectMath.h"

namespace Tavro::UI {
namespace {

using Direction = InfiniteScrollViewSettings::Direction;

float HeightOf(const Engine::GameObject& item) {
    // An item without a RectTransform counts as height 0, so only the spacing is compensated for
    // it.
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(item.transform());
    return rect ? rect->sizeDelta.y : 0.0f;
}

}  // namespace

void InfiniteScrollViewMono::Setup(InfiniteScrollViewSettings newSettings) {
    if (!scrollRect || !scrollRect->content) throw NullReferenceError("InfiniteScrollViewMono::Setup: no content");
    settings = std::move(newSettings);
    verticalLayoutGroup = scrollRect->content->gameObject()->GetComponent<Engine::VerticalLayoutGroup>();
    const bool bottomToTop = settings->direction == Direction::BottomToTop;
    // Bottom to top, each new item goes above the previous one: first index 1 with 5 live items
    // gives 5, 4, 3, 2, 1 from the top.
    for (int i = 0; i < settings->numberOfLiveItems; ++i) (void)CreateItem(settings->firstItemIdx + i, bottomToTop);
    // Position 0 is the bottom of the content and 1 the top.
    scrollRect->SetVerticalNormalizedPosition(bottomToTop ? 0.0f : 1.0f);
}

Engine::GameObject* InfiniteScrollViewMono::CreateItem(int idx, bool addToTop) {
    Engine::GameObject* item = settings->createNewItemDelegate(idx);
    if (!item) throw NullReferenceError("InfiniteScrollViewMono: no object for item " + std::to_string(idx));
    // Checked before the object is parented or listed, so a callback that returns a live object
    // leaves the list unchanged.
    if (!itemIdxMap.emplace(item->InstanceId(), idx).second)
        throw std::invalid_argument(DuplicateKeyMessage(item->name));
    item->transform()->SetParent(scrollRect->content.Get(), false);
    if (addToTop) {
        items.insert(items.begin(), item);
        item->transform()->SetAsFirstSibling();
    } else {
        items.emplace_back(item);
        item->transform()->SetAsLastSibling();
    }
    return item;
}

int InfiniteScrollViewMono::DestroyItem(Engine::GameObject* item) {
    const auto found = itemIdxMap.find(item->InstanceId());
    if (found == itemIdxMap.end()) throw std::out_of_range("InfiniteScrollViewMono: '" + item->name + "' is no item");
    const int idx = found->second;
    // The index is copied first because erasing invalidates the iterator. The item leaves both
    // collections before the callback, which is then free to destroy it.
    itemIdxMap.erase(found);
    std::erase_if(items, [item](const Engine::Ref<Engine::GameObject>& live) { return live.Get() == item; });
    settings->destroyItemDelegate(item, idx);
    return idx;
}

void InfiniteScrollViewMono::Update() {
    if (!settings || !scrollRect || scrollRect->IsDragging()) return;
    VerticalLayoutUpdate();
}

float InfiniteScrollViewMono::Spacing() const { return verticalLayoutGroup ? verticalLayoutGroup->spacing : 0.0f; }

std::optional<float> InfiniteScrollViewMono::ScrollableHeight() const {
    if (!scrollRect->content || !scrollRect->viewport) return std::nullopt;
    const float height = scrollRect->content->sizeDelta.y - Engine::RectMath::GetRect(*scrollRect->viewport).height;
    // Callers divide by this height, so zero and negative values are turned away; the negated test
    // also catches NaN.
    if (!(height > 0.0f)) return std::nullopt;
    return height;
}

void InfiniteScrollViewMono::MovePosition(float delta) {
    // The velocity is put back after the position is set, so the correction does not disturb a
    // scroll still coasting.
    const Engine::Vector2 velocity = scrollRect->velocity;
    scrollRect->SetVerticalNormalizedPosition(scrollRect->verticalNormalizedPosition() + delta);
    scrollRect->velocity = velocity;
}

void InfiniteScrollViewMono::VerticalLayoutUpdate() {
    if (!settings || !scrollRect || items.empty()) return;
    // Measured once, and used for every correction in both loops.
    const std::optional<float> scrollable = ScrollableHeight();
    if (!scrollable) return;
    const bool bottomToTop = settings->direction == Direction::BottomToTop;
    // Only items 1 .. numberOfItems are ever made while scrolling.
    const auto inRange = [this](int a) { return a >= 2 && a < settings->numberOfItems; };

    for (int n = 0; n < settings->nMaxItemGenerationPerFrame && !items.empty() &&
                    scrollRect->verticalNormalizedPosition() > settings->infiniteScrollTopThreshold;
         ++n) {
        const int a = itemIdxMap.at(items.front()->InstanceId());
        if (!inRange(a)) break;
        // Creating before destroying means the back item is always an older one, even in a window
        // of one.
        Engine::GameObject* created = CreateItem(bottomToTop ? a + 1 : a - 1, true);
        (void)DestroyItem(items.back().Get());
        // A new top item pushes the content down, so the position drops to match. With height 90,
        // spacing 10 and a scrollable height of 500 the step is 0.2: 0.75 becomes 0.55, which is
        // under a threshold of 0.7 and ends the loop.
        MovePosition(-(HeightOf(*created) + Spacing()) / *scrollable);
    }

    for (int n = 0; n < settings->nMaxItemGenerationPerFrame && !items.empty() &&
                    scrollRect->verticalNormalizedPosition() < settings->infiniteScrollBottomThreshold;
         ++n) {
        const int a = itemIdxMap.at(items.back()->InstanceId());
        if (!inRange(a)) break;
        (void)CreateItem(bottomToTop ? a - 1 : a + 1, false);
        Engine::GameObject* top = items.front().Get();
        // Read before DestroyItem, whose callback may dispose of the object.
        const float removedHeight = HeightOf(*top);
        (void)DestroyItem(top);
        // Losing the top item pulls the content up, so the position rises: with the same sizes,
        // 0.25 becomes 0.45.
        MovePosition((removedHeight + Spacing()) / *scrollable);
    }
}

}  // namespace Tavro::UI
