#pragma once

#include <functional>

namespace Tavro::Services {

class ParameterMap;

/// An ads back end, the one AdService forwards to. Main thread only: callbacks too must come on the main thread.
///
/// A back end shows the ad on ShowInter or ShowRewarded and calls the given callback once, when the ad closes
/// (for a rewarded ad with `watched` true only when the reward was earned). AdService copes with one that never
/// calls back (its watchdog closes the ad) and with one that calls back late or twice (ignored). The map is
/// borrowed for the call: the next ParameterMap::New() empties it.
class IAdHandler {
public:
    using InterClosedCallback = std::function<void()>;
    using RewardedCallback = std::function<void(bool watched)>;

    virtual ~IAdHandler() = default;

    virtual void ShowInter(const ParameterMap& parameterMap, InterClosedCallback interClosedCallback) = 0;
    virtual void ShowRewarded(const ParameterMap& parameterMap, RewardedCallback rewardedCallback) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    /// Whether an ad of that kind is ready.
    [[nodiscard]] virtual bool HasRewarded() = 0;
    [[nodiscard]] virtual bool HasInter() = 0;
    /// The banner's height in screen pixels.
    [[nodiscard]] virtual float GetBannerHeight() = 0;

protected:
    IAdHandler() = default;
    IAdHandler(const IAdHandler&) = default;
    IAdHandler& operator=(const IAdHandler&) = default;
};

}  // namespace Tavro::Services
