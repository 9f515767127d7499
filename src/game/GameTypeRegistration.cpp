// The player's component types: the framework's, the bridge's, the tweens', the UI kit's, the stock systems' and the game's, registered at static
// initialisation so they are in place before the first level makes its world.
#include "bridge/BridgeComponents.h"
#include "ecs/EcsComponents.h"
#include "ecs/TypeManager.h"
#include "entityenum/EnumComponents.h"
#include "game/GameComponents.h"
#include "misc/MiscComponents.h"
#include "tween/TweenComponents.h"
#include "ui/UIComponents.h"

namespace Game {
namespace {

const bool registered = [] {
    using namespace Tavro;
    Ecs::TypeManager::Register(Ecs::ConcatTypeLists<Ecs::EcsComponents, EcsOrvex::BridgeComponents,
                                                    Tween::TweenComponents, UI::UIComponents, Misc::MiscComponents,
                                                    EntityEnum::EntityEnumComponents, GameComponents>{});
    return true;
}();

}  // namespace
}  // namespace Game
