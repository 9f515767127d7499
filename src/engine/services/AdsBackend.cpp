/*
 * Routes ad requests to a registered back end, or to a built-in simulation when none is
 * registered. The simulation logs and stores each request before acting on it, then runs, holds or
 * drops the close callback according to its close mode. Held callbacks wait in two queues until
 * ClosePending empties them. A startup hook resets both the routing and the simulation.
 */
#include "engine/services/AdsBackend.h"

#include <utility>

#include "engine/Log.h"
#include "engine/StartupHooks.h"
#include "engine/Screen.h"

namespace Engine {

namespace {
// Borrowed and never deleted here; null selects the simulation.
IAdsBackend* gBackend = nullptr;
}  // namespace

void SimulatedAdsBackend::Record(std::string line) {
    Log::Info("[Ads] " + line);
    calls_.push_back(std::move(line));
}

bool SimulatedAdsBackend::IsInterstitialReady() {
    // Readiness queries are recorded too, so polling lengthens the call list.
    Record("interstitial ready?");
    return interstitialReady_;
}

bool SimulatedAdsBackend::IsRewardedReady() {
    Record("rewarded ready?");
    return rewardedReady_;
}

void SimulatedAdsBackend::ShowInterstitial(std::function<void()> onClosed) {
    Record("show interstitial");
    if (close_ == SimulatedAdClose::Immediately) {
        if (onClosed) onClosed();
    } else if (close_ == SimulatedAdClose::Held) {
        // An empty callback is queued as well, so PendingCount counts the ad; ClosePending skips
        // it when calling.
        pendingInterstitials_.push_back(std::move(onClosed));
    }
}

void SimulatedAdsBackend::ShowRewarded(std::function<void(bool)> onClosed) {
    Record("show rewarded");
    if (close_ == SimulatedAdClose::Immediately) {
        if (onClosed) onClosed(rewardedWatched_);
    } else if (close_ == SimulatedAdClose::Held) {
        pendingRewarded_.push_back(std::move(onClosed));
    }
}

void SimulatedAdsBackend::ShowBanner() {
    Record("show banner");
    bannerShowing_ = true;
}

void SimulatedAdsBackend::HideBanner() {
    Record("hide banner");
    bannerShowing_ = false;
}

float SimulatedAdsBackend::BannerHeight() {
    Record("banner height");
    // Only a negative value means unset, so a height of 0 is returned as 0. Unset on a
    // 1920-pixel-high screen gives 192.
    return bannerHeight_ >= 0.0f ? bannerHeight_ : static_cast<float>(Screen::Height()) * 0.1f;
}

void SimulatedAdsBackend::ClosePending(bool watched) {
    // Swapped out first: a callback that shows another ad must not be closed by this same call.
    auto interstitials = std::exchange(pendingInterstitials_, {});
    auto rewarded = std::exchange(pendingRewarded_, {});
    for (auto& cb : interstitials)
        if (cb) cb();
    for (auto& cb : rewarded)
        if (cb) cb(watched);
}

// Assigning a fresh object also discards held callbacks without running them.
void SimulatedAdsBackend::Reset() { *this = SimulatedAdsBackend{}; }

IAdsBackend& AdsBackend::Current() { return gBackend ? *gBackend : Simulated(); }

SimulatedAdsBackend& AdsBackend::Simulated() {
    static SimulatedAdsBackend simulated;
    return simulated;
}

void AdsBackend::SetBackend(IAdsBackend* backend) noexcept { gBackend = backend; }

void AdsBackend::ResetForTests() {
    gBackend = nullptr;
    Simulated().Reset();
}

}  // namespace Engine

// A new player boot (a new test host) starts with a fresh recorder.
ENGINE_STARTUP_HOOK(Engine::StartupStage::Earliest, -10000, &Engine::AdsBackend::ResetForTests);
