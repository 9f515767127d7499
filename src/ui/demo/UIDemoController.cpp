/*
 * Runs the UI layer for a demo scene without a level. Start builds the world, binds the scene's
 * objects to entities and passes the authored values to bars and lists; the two update methods
 * then forward to UISystem until OnDestroy drops the world.
 */
#include "ui/demo/UIDemoController.h"

#include <string>

#include "bridge/GameObjectEntityCreation.h"
#include "ecs/Filter.h"
#include "engine/Instantiate.h"
#include "engine/Lifetime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/BarComponents.h"
#include "ui/ImageComponents.h"
#include "ui/UISystem.h"

namespace Tavro::UI {

// Written out because the unique_ptr members rule out a defaulted copy. The target keeps its own
// `world` and `sm`.
UIDemoController& UIDemoController::operator=(const UIDemoController& other) noexcept {
    if (this == &other) return *this;
    SceneComponent::operator=(other);
    barValue = other.barValue;
    barThresholds = other.barThresholds;
    pagedView = other.pagedView;
    startPage = other.startPage;
    infiniteList = other.infiniteList;
    listItem = other.listItem;
    itemCount = other.itemCount;
    liveItems = other.liveItems;
    itemColors = other.itemColors;
    return *this;
}

void UIDemoController::Start() {
    world = std::make_unique<Ecs::World>(64);
    sm = std::make_unique<Ecs::SystemManager>(*world);
    // Binding comes before the queries below, which would otherwise find no bars to set up.
    EcsOrvex::GameObjectEntityCreation::BindNewGameObjectsToEntities(*world);

    Ecs::FilterExtensions::Q(*world).For([this](BarPointsComp& points) { points.Init(barThresholds); });
    Ecs::FilterExtensions::Q(*world).For([this](BarComp& bar, ImageComp& image) {
        bar.targetFillAmount = barValue;
        // A scene file cannot author an image's type (the key "type" names the component), so the fill is set here.
        if (Engine::Image* shown = image.image.Get()) shown->type = Engine::ImageType::Filled;
    });

    if (PagedScrollViewMono* paged = pagedView.Get()) {
        paged->Setup();
        paged->SetPage(startPage, false);
    }
    // The list needs both references. Its callback captures `this`, so the controller must outlive
    // the calls to it.
    if (InfiniteScrollViewMono* list = infiniteList.Get(); list != nullptr && listItem) {
        list->Setup(InfiniteScrollViewSettings(
            1, liveItems, itemCount, InfiniteScrollViewSettings::Direction::TopToBottom,
            [this](int idx) { return MakeListItem(idx); },
            [](Engine::GameObject* item, int) { Engine::Destroy(item); }));
    }
}

Engine::GameObject* UIDemoController::MakeListItem(int idx) const {
    if (!listItem) return nullptr;
    Engine::GameObject* item = Engine::Instantiate(listItem.Get());
    const std::string label = "Item " + std::to_string(idx);
    item->name = label;
    if (auto* text = item->GetComponentInChildren<Engine::Text>()) text->text = label;
    // Item numbers start at 1, hence idx - 1: with two colours, items 1, 2 and 3 take entries 0, 1
    // and 0. An empty list keeps the template's colour and avoids a modulo by zero.
    if (auto* image = item->GetComponent<Engine::Image>(); image != nullptr && !itemColors.empty())
        image->color = itemColors[static_cast<std::size_t>(idx - 1) % itemColors.size()];
    return item;
}

void UIDemoController::Update() {
    // `sm` is null before Start and after OnDestroy, and the frame is then skipped.
    if (sm) sm->Get<UISystem>().Update();
}

void UIDemoController::LateUpdate() {
    if (sm) sm->Get<UISystem>().LateUpdate();
}

void UIDemoController::OnDestroy() {
    // The systems go first because they were built on a reference to the world.
    sm.reset();
    world.reset();
}

}  // namespace Tavro::UI
