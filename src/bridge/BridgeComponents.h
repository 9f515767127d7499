#pragma once
// The component types this layer defines; the composition root registers them after the framework's own.

#include "bridge/GameObjectEntityComp.h"
#include "bridge/TransformComp.h"
#include "ecs/TypeList.h"

namespace Tavro::EcsOrvex {

using BridgeComponents = Ecs::TypeList<TransformComp, GameObjectEntityComp>;

}  // namespace Tavro::EcsOrvex
