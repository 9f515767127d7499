#pragma once

#include "engine/Reflect.h"
#include "services/Handler.h"
#include "services/IAdHandler.h"

namespace Tavro::Services {

/// The device back end: hands every call to the platform's ads network (Engine::AdsBackend::Current()). The
/// parameter map is not passed on; the network's own close callback is the one the service gave.
class DeviceAdHandler : public Handler, public IAdHandler {
public:
    void ShowInter(const ParameterMap& parameterMap, InterClosedCallback interClosedCallback) override;
    void ShowRewarded(const ParameterMap& parameterMap, RewardedCallback rewardedCallback) override;
    void ShowBanner() override;
    void HideBanner() override;
    [[nodiscard]] bool HasRewarded() override;
    [[nodiscard]] bool HasInter() override;
    [[nodiscard]] float GetBannerHeight() override;

    ENGINE_REFLECT(DeviceAdHandler)
};

}  // namespace Tavro::Services
