#pragma once
// The component types this layer defines; the composition root registers them after the bridge's own.

#include "ecs/TypeList.h"
#include "misc/AnimatorComp.h"
#include "misc/CoroutineComp.h"
#include "misc/DestroyLaterComp.h"
#include "misc/DestroyOutOfScreenComp.h"
#include "misc/DestroyTogetherComp.h"
#include "misc/DetachAndFollowParentComp.h"

namespace Tavro::Misc {

using MiscComponents = Ecs::TypeList<CoroutineComp, DestroyLaterComp, DestroyOutOfScreenComp, DestroyTogetherComp,
                                     DetachAndFollowParentComp, AnimatorComp>;

}  // namespace Tavro::Misc
