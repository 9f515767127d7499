#pragma once
// InfiniteScrollViewMono: a vertical list that keeps only a window of item objects alive, creating items at the
// end being scrolled towards and destroying them at the other, through its owner's callbacks.

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "ui/InfiniteScrollViewSettings.h"

namespace Tavro::UI {

/// Does nothing before Setup, while the view is dragged, or while its content is no taller than its viewport.
/// Items made while scrolling have indices 1 to numberOfItems; the number of live items stays the same.
class InfiniteScrollViewMono : public Engine::SceneComponent {
public:
    Engine::Ref<Engine::ScrollView> scrollRect;
    Engine::Ref<Engine::VerticalLayoutGroup> verticalLayoutGroup;
    /// Item object (by instance id) to item index.
    std::unordered_map<int, int> itemIdxMap;
    /// The live item objects, top first.
    std::vector<Engine::Ref<Engine::GameObject>> items;
    std::optional<InfiniteScrollViewSettings> settings;

    /// Stores the settings, creates the first window of items and shows the end the list starts from.
    /// NullReferenceError without a scroll view with content.
    void Setup(InfiniteScrollViewSettings newSettings);
    /// Makes item idx and places it first (addToTop) or last in the list and the content. NullReferenceError when
    /// the callback gives no object; std::invalid_argument for an object already in the list.
    Engine::GameObject* CreateItem(int idx, bool addToTop);
    /// Takes `item` out of the list, then hands it to the destroy callback; its index. std::out_of_range for an
    /// object not in the list.
    int DestroyItem(Engine::GameObject* item);
    /// Recycles items at either end (see the class comment for when it does nothing).
    void VerticalLayoutUpdate();

    void Update() override;

    ENGINE_REFLECT(InfiniteScrollViewMono, scrollRect)

private:
    [[nodiscard]] float Spacing() const;
    /// C - V, or nothing when the content is no taller than the viewport.
    [[nodiscard]] std::optional<float> ScrollableHeight() const;
    void MovePosition(float delta);
};

}  // namespace Tavro::UI

ENGINE_COMPONENT(Tavro::UI::InfiniteScrollViewMono, "InfiniteScrollViewMono");
