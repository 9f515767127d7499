#pragma once

#include "engine/SceneComponent.h"

namespace Tavro::Services {

/// A game's rule for interstitials (frequency caps and the like), set on AdService::adRuleHandler. Asked once per
/// ShowInter, before the back end is; rewarded ads are never vetoed.
class AdRuleHandlerBase : public Engine::SceneComponent {
public:
    /// True to skip this interstitial: AdService then calls the caller's closed callback at once.
    [[nodiscard]] virtual bool SkipInter() = 0;
};

}  // namespace Tavro::Services
