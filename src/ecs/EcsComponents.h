#pragma once
// The component types this layer defines; higher layers concatenate their own lists after it.

#include "ecs/TagComp.h"
#include "ecs/TypeList.h"

namespace Tavro::Ecs {

using EcsComponents = TypeList<TagComp>;

}  // namespace Tavro::Ecs
