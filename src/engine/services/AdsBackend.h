#pragma once
// The device side of an ads network: interstitials, rewarded ads and one banner. The game's own ads handler
// interface sits above this; the default back end simulates the network and records what it was asked.

#include <functional>
#include <string>
#include <vector>

namespace Engine {

/// An ads network back end. Main thread only; callbacks run on the main thread.
class IAdsBackend {
public:
    virtual ~IAdsBackend() = default;
    [[nodiscard]] virtual bool IsInterstitialReady() = 0;
    [[nodiscard]] virtual bool IsRewardedReady() = 0;
    /// Shows an interstitial; onClosed runs at most once, when it closes.
    virtual void ShowInterstitial(std::function<void()> onClosed) = 0;
    /// Shows a rewarded ad; onClosed runs at most once, with watched true only when the reward was earned.
    virtual void ShowRewarded(std::function<void(bool watched)> onClosed) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    /// The banner's height in screen pixels.
    [[nodiscard]] virtual float BannerHeight() = 0;
};

/// When the simulated network closes the ads it shows.
enum class SimulatedAdClose {
    Immediately,  // inside the Show call
    Held,         // when the test calls ClosePending
    Never,        // callbacks are dropped (a network that never calls back)
};

/// The default back end. Records every call as a line ("interstitial ready?", "show interstitial",
/// "show rewarded", "show banner", "hide banner", "banner height") and logs it as "[Ads] <line>".
class SimulatedAdsBackend final : public IAdsBackend {
public:
    [[nodiscard]] bool IsInterstitialReady() override;
    [[nodiscard]] bool IsRewardedReady() override;
    void ShowInterstitial(std::function<void()> onClosed) override;
    void ShowRewarded(std::function<void(bool watched)> onClosed) override;
    void ShowBanner() override;
    void HideBanner() override;
    /// The set height, or a tenth of the screen height when none was set.
    [[nodiscard]] float BannerHeight() override;

    void SetInterstitialReady(bool ready) noexcept { interstitialReady_ = ready; }
    void SetRewardedReady(bool ready) noexcept { rewardedReady_ = ready; }
    /// Whether rewarded ads closed by the simulation count as watched (true by default).
    void SetRewardedWatched(bool watched) noexcept { rewardedWatched_ = watched; }
    void SetClose(SimulatedAdClose close) noexcept { close_ = close; }
    /// A negative height returns to the default.
    void SetBannerHeight(float height) noexcept { bannerHeight_ = height; }
    /// Closes the held ads (interstitials, then rewarded ones with watched), each kind oldest first.
    /// Callbacks may show new ads; those are held for the next call.
    void ClosePending(bool watched = true);
    [[nodiscard]] std::size_t PendingCount() const noexcept {
        return pendingInterstitials_.size() + pendingRewarded_.size();
    }
    [[nodiscard]] bool IsBannerShowing() const noexcept { return bannerShowing_; }

    /// Every call so far, oldest first.
    [[nodiscard]] const std::vector<std::string>& Calls() const noexcept { return calls_; }
    /// Back to the defaults: ready, closing immediately, watched, no calls, nothing held, no banner.
    void Reset();

private:
    void Record(std::string line);

    bool interstitialReady_ = true;
    bool rewardedReady_ = true;
    bool rewardedWatched_ = true;
    bool bannerShowing_ = false;
    float bannerHeight_ = -1.0f;
    SimulatedAdClose close_ = SimulatedAdClose::Immediately;
    std::vector<std::function<void()>> pendingInterstitials_;
    std::vector<std::function<void(bool)>> pendingRewarded_;
    std::vector<std::string> calls_;
};

/// The process-wide entry point.
class AdsBackend {
public:
    /// The back end in use: the one set, else the simulation.
    [[nodiscard]] static IAdsBackend& Current();
    /// The default simulation; lives for the whole run.
    [[nodiscard]] static SimulatedAdsBackend& Simulated();
    /// Routes calls to backend (borrowed: it must outlive its use; null returns to the simulation).
    static void SetBackend(IAdsBackend* backend) noexcept;
    static void ResetForTests();
};

}  // namespace Engine
