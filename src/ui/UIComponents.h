#pragma once
// The component types the UI kit defines; the composition root registers them after the tween package's.

#include "ecs/TypeList.h"
#include "ui/ButtonComponents.h"
#include "ui/CurrencyComponents.h"
#include "ui/ImageComponents.h"
#include "ui/UIRootComponents.h"

namespace Tavro::UI {

using UIComponents =
    Ecs::TypeList<UIStateComp, UIStateChangedComp, ClickedComp, ToggleChangedComp, ShowLaterComp, SpawnerButtonComp,
                  ButtonComp, ToggleButtonComp, SelectionGroupComp, PageButtonComp, ImageComp, ImageSpriteSwapperComp,
                  GameObjectActiveToggleComp, TextComp, CurrencyDataComp, CurrencyReferenceComp, CurrencySpawnerComp>;

}  // namespace Tavro::UI
