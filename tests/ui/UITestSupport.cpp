/*
 * Registers the component types of the ECS, the bridge, the tweens and the UI during static
 * initialisation, so suites need no registration call of their own.
 */
#include "UITestSupport.h"

#include "bridge/BridgeComponents.h"
#include "ecs/EcsComponents.h"
#include "ecs/TypeManager.h"
#include "tween/TweenComponents.h"
#include "ui/UIComponents.h"

namespace UITest {
namespace {

const bool registered = [] {
    using namespace Tavro;
    Ecs::TypeManager::Register(Ecs::ConcatTypeLists<Ecs::EcsComponents, EcsOrvex::BridgeComponents,
                                                    Tween::TweenComponents, UI::UIComponents>{});
    return true;
}();

}  // namespace
}  // namespace UITest
