#pragma once
// The component types of the tutorial kit; the composition root registers them after the UI kit's.

#include "ecs/TypeList.h"
#include "tutorial/HighlightUIComp.h"
#include "tutorial/TutorialHandComp.h"

namespace Tavro::Tutorial {

using TutorialComponents = Ecs::TypeList<TutorialHandComp, HighlightUIComp>;

}  // namespace Tavro::Tutorial
