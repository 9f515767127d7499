#pragma once

#include "engine/Reflect.h"
#include "services/Handler.h"
#include "services/IAdHandler.h"

namespace Tavro::Services {

/// A development back end that only logs: every ad is ready and closes inside its show call (rewarded ones as
/// watched); the banner height is a tenth of the screen height.
class AdEditorLogHandler : public Handler, public IAdHandler {
public:
    /// Logs "[AdEditorLogHandler] ShowInter <map text>" and calls the callback.
    void ShowInter(const ParameterMap& parameterMap, InterClosedCallback interClosedCallback) override;
    /// Logs "[AdEditorLogHandler] ShowRewarded <map text>" and calls the callback with watched true.
    void ShowRewarded(const ParameterMap& parameterMap, RewardedCallback rewardedCallback) override;
    void ShowBanner() override;
    void HideBanner() override;
    [[nodiscard]] bool HasRewarded() override { return true; }
    [[nodiscard]] bool HasInter() override { return true; }
    [[nodiscard]] float GetBannerHeight() override;

    ENGINE_REFLECT(AdEditorLogHandler)
};

}  // namespace Tavro::Services
