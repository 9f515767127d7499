#pragma once
// Authoring forms of the scroll view handles.

#include "bridge/SerializedComponent.h"
#include "ui/ScrollViewComponents.h"

namespace Tavro::UI {

class InfiniteScrollViewSerialized : public EcsOrvex::SerializedComponent<InfiniteScrollViewComp> {
public:
    TAVRO_SERIALIZED(InfiniteScrollViewSerialized)
};

class PagedScrollViewSerialized : public EcsOrvex::SerializedComponent<PagedScrollViewComp> {
public:
    TAVRO_SERIALIZED(PagedScrollViewSerialized)
};

}  // namespace Tavro::UI
