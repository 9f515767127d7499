/*
 * Adapts ad calls to the engine's current ads backend, which is looked up anew on each call, so
 * this class holds no pointer or readiness flag of its own.
 */
#include "services/DeviceAdHandler.h"

#include <utility>

#include "engine/services/AdsBackend.h"

namespace Tavro::Services {

void DeviceAdHandler::ShowInter(const ParameterMap&, InterClosedCallback interClosedCallback) {
    // Readiness is not tested here; a caller that needs to know asks HasInter() first.
    Engine::AdsBackend::Current().ShowInterstitial(std::move(interClosedCallback));
}

void DeviceAdHandler::ShowRewarded(const ParameterMap&, RewardedCallback rewardedCallback) {
    Engine::AdsBackend::Current().ShowRewarded(std::move(rewardedCallback));
}

void DeviceAdHandler::ShowBanner() { Engine::AdsBackend::Current().ShowBanner(); }

void DeviceAdHandler::HideBanner() { Engine::AdsBackend::Current().HideBanner(); }

bool DeviceAdHandler::HasRewarded() { return Engine::AdsBackend::Current().IsRewardedReady(); }

bool DeviceAdHandler::HasInter() { return Engine::AdsBackend::Current().IsInterstitialReady(); }

float DeviceAdHandler::GetBannerHeight() { return Engine::AdsBackend::Current().BannerHeight(); }

}  // namespace Tavro::Services
