#pragma once
// UIDemoController: drives the UI kit's demo scenes (popup stack, progress bar, paged list, infinite list). It
// owns a world and its systems like a level controller, binds the scene's objects and runs the UI root; the
// scroll views run themselves once it has set them up.

#include <memory>
#include <vector>

#include "ecs/SystemManager.h"
#include "ecs/World.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/math/Color.h"
#include "ui/InfiniteScrollViewMono.h"
#include "ui/PagedScrollViewMono.h"

namespace Tavro::UI {

/// Every authored part is optional: a scene sets only what it shows. The world is made in Start, not Awake,
/// because the popup pool hooks are installed only after the first scene has loaded, and a demo scene opened
/// with --scene is that first scene.
class UIDemoController : public Engine::SceneComponent {
public:
    /// Target fill of every bar; the bars move there at their own speed.
    float barValue = 0.0f;
    /// Milestone thresholds given to every bar's points (BarPointsComp::Init).
    std::vector<float> barThresholds;

    /// The paged list and the page it starts on (clamped to its pages).
    Engine::Ref<PagedScrollViewMono> pagedView;
    int startPage = 0;

    /// The infinite list, the template of its items (a rect with an Image and a Text child), items 1..itemCount
    /// of which liveItems are alive at a time.
    Engine::Ref<InfiniteScrollViewMono> infiniteList;
    Engine::Ref<Engine::GameObject> listItem;
    int itemCount = 0;
    int liveItems = 0;
    /// Odd items get the first colour, even ones the second.
    std::vector<Engine::Color> itemColors;

    /// The world of the demo; null before Start and after OnDestroy.
    std::unique_ptr<Ecs::World> world;
    std::unique_ptr<Ecs::SystemManager> sm;

    UIDemoController() = default;
    /// Copies the authored fields only; a copy makes its own world.
    UIDemoController& operator=(const UIDemoController& other) noexcept;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// The object made for item `idx`, named "Item {idx}" with the label "Item {idx}". Null without a template.
    [[nodiscard]] Engine::GameObject* MakeListItem(int idx) const;

    ENGINE_REFLECT(UIDemoController, barValue, barThresholds, pagedView, startPage, infiniteList, listItem, itemCount,
                   liveItems, itemColors)
};

}  // namespace Tavro::UI

ENGINE_COMPONENT(Tavro::UI::UIDemoController, "UIDemoController");
