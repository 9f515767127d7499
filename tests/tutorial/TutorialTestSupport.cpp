// The component types the tutorial suite's worlds know.
#include "bridge/BridgeComponents.h"
#include "ecs/EcsComponents.h"
#include "ecs/TypeManager.h"
#include "tutorial/TutorialComponents.h"
#include "ui/UIComponents.h"

namespace {

// Initialising this constant registers the types before main runs, so they are known before a
// fixture builds its world. The bool exists to carry the call.
const bool registered = [] {
    using namespace Tavro;
    Ecs::TypeManager::Register(Ecs::ConcatTypeLists<Ecs::EcsComponents, EcsOrvex::BridgeComponents, UI::UIComponents,
                                                    Tutorial::TutorialComponents>{});
    return true;
}();

}  // namespace
