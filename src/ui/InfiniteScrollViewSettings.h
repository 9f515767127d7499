#pragma once
// InfiniteScrollViewSettings: what an owner tells an infinite list: which items exist, how many live at a time,
// and the callbacks that make and dispose of an item's object.

#include <functional>

#include "engine/GameObject.h"

namespace Tavro::UI {

class InfiniteScrollViewSettings {
public:
    enum class Direction { TopToBottom = 0, BottomToTop = 1 };

    /// Makes the object of item `idx`; the list parents it to its content.
    using CreateNewItemDelegate = std::function<Engine::GameObject*(int idx)>;
    /// Disposes of an item's object after it has left the list (pooling is up to the owner).
    using DestroyItemDelegate = std::function<void(Engine::GameObject* item, int idx)>;

    InfiniteScrollViewSettings(int firstItemIdx, int numberOfLiveItems, int numberOfItems, Direction direction,
                               CreateNewItemDelegate createNewItemDelegate, DestroyItemDelegate destroyItemDelegate)
        : firstItemIdx(firstItemIdx),
          numberOfLiveItems(numberOfLiveItems),
          numberOfItems(numberOfItems),
          createNewItemDelegate(std::move(createNewItemDelegate)),
          destroyItemDelegate(std::move(destroyItemDelegate)),
          direction(direction) {}

    int firstItemIdx;
    int numberOfLiveItems;
    int numberOfItems;
    CreateNewItemDelegate createNewItemDelegate;
    DestroyItemDelegate destroyItemDelegate;
    /// Above this vertical position items are added at the top.
    float infiniteScrollTopThreshold = 0.7f;
    /// Below this vertical position items are added at the bottom.
    float infiniteScrollBottomThreshold = 0.3f;
    /// At most this many items are added per end and frame.
    int nMaxItemGenerationPerFrame = 10;
    Direction direction;
};

}  // namespace Tavro::UI
