/*
 * Registers the ECS, bridge and misc component types once, during static initialisation, so the
 * worlds built by the tests know them.
 */
#include "MiscTestSupport.h"

#include "bridge/BridgeComponents.h"
#include "ecs/EcsComponents.h"
#include "ecs/TypeManager.h"
#include "misc/MiscComponents.h"

namespace MiscTest {
namespace {

// The flag exists only to make the lambda run before main.
const bool registered = [] {
    using namespace Tavro;
    Ecs::TypeManager::Register(
        Ecs::ConcatTypeLists<Ecs::EcsComponents, EcsOrvex::BridgeComponents, Misc::MiscComponents>{});
    return true;
}();

}  // namespace
}  // namespace MiscTest
