#pragma once
// Entity handles on the scroll view scene components, so systems can reach a list or a paged view.

#include "ecs/ComponentInfo.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "ui/InfiniteScrollViewMono.h"
#include "ui/PagedScrollViewMono.h"

namespace Tavro::UI {

struct InfiniteScrollViewComp : Ecs::IComponent {
    Engine::Ref<InfiniteScrollViewMono> scrollViewMono;
    ENGINE_REFLECT(InfiniteScrollViewComp, scrollViewMono)
};

struct PagedScrollViewComp : Ecs::IComponent {
    Engine::Ref<PagedScrollViewMono> scrollViewMono;
    ENGINE_REFLECT(PagedScrollViewComp, scrollViewMono)
};

}  // namespace Tavro::UI
