#pragma once

#include <cstdint>
#include <functional>

#include "base/Event.h"
#include "engine/Enumerator.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "services/AdRuleHandlerBase.h"
#include "services/HandlerRef.h"
#include "services/IAdHandler.h"
#include "services/Service.h"

namespace Tavro::Services {

class ParameterMap;

/// The one entry point for interstitials, rewarded ads and the banner. Forwards to one back end, keeps flags of
/// what is showing, raises shown and closed events, and guards every full-screen ad with a watchdog that closes
/// it when the back end never reports the close. Main thread only.
///
/// One interstitial and one rewarded ad may show at once; each kind has its own flag and watchdog. A new show of
/// a kind replaces the running one of that kind: the old watchdog is stopped and a later close of the old show
/// is ignored (each close is tied to its show), so it can neither close the new show nor clear its flag.
///
/// Without an active back end (none under the service, or the first active handler is not an ads back end) the
/// service logs an error when it wakes and then answers as if no ad were ever ready: ShowInter calls the closed
/// callback and returns false, ShowRewarded returns false, the Has queries are false, banners do nothing and the
/// banner height is 0.
class AdService : public Service<AdService> {
public:
    using InterClosedCallback = IAdHandler::InterClosedCallback;
    using RewardedCallback = IAdHandler::RewardedCallback;

    /// Seconds after which the first tap closes a stuck ad, and after which it closes anyway.
    static constexpr float kCallWithInputSeconds = 5.0f;
    static constexpr float kInterWaitSeconds = 60.0f;
    static constexpr float kRewardedWaitSeconds = 90.0f;

    /// The back end: GetHandler<IAdHandler>() when the service wakes. Empty when there is none.
    HandlerRef<IAdHandler> handler;
    /// Authored, may be empty: decides whether an interstitial is skipped.
    Engine::Ref<AdRuleHandlerBase> adRuleHandler;

    /// Raised when an ad is handed to the back end and when it closes (by the back end or the watchdog).
    Event<> OnRewardedShown;
    Event<> OnRewardedClosed;
    Event<> OnInterShown;
    Event<> OnInterClosed;

    void Awake() override;

    [[nodiscard]] bool ShowingInter() const noexcept { return showingInter_; }
    [[nodiscard]] bool ShowingRewarded() const noexcept { return showingRewarded_; }
    [[nodiscard]] bool ShowingBanner() const noexcept { return showingBanner_; }
    /// A full-screen ad is showing.
    [[nodiscard]] bool ShowingAd() const noexcept { return showingInter_ || showingRewarded_; }

    /// Logs "[AdService] Show Inter <map text>", then: a skip by the rule ("[AdService] Skip Inter") or no ad
    /// ready ("[AdService] No Inter") calls interClosedCallback at once (when given) and returns false; otherwise
    /// raises OnInterShown, starts the watchdog (5 s / 60 s) and hands the ad to the back end: true. The flag is
    /// not tested first (see the class on overlapping shows). The map is borrowed for the call.
    bool ShowInter(const ParameterMap& parameterMap, InterClosedCallback interClosedCallback);
    /// ShowInter with ParameterMap::New().
    bool ShowInter(InterClosedCallback interClosedCallback);

    /// Logs "[AdService] Show Rewarded <map text>", then: no ad ready logs "[AdService] No Rewarded" and returns
    /// false without calling rewardedCallback; otherwise raises OnRewardedShown, starts the watchdog (5 s / 90 s,
    /// closing as watched) and hands the ad to the back end: true. No rule is asked.
    bool ShowRewarded(const ParameterMap& parameterMap, RewardedCallback rewardedCallback);
    /// ShowRewarded with ParameterMap::New().
    bool ShowRewarded(RewardedCallback rewardedCallback);

    /// Shows the banner unless the flag says it shows; the back end's own state is not read back.
    void ShowBanner();
    /// Hides the banner when the flag says it shows.
    void HideBanner();

    [[nodiscard]] bool HasInter();
    [[nodiscard]] bool HasRewarded();
    [[nodiscard]] float GetBannerHeight();
    /// The rule's answer, false without a rule.
    [[nodiscard]] bool SkipInter();

    /// The watchdog of the show of its kind that is current when it starts (run as an engine coroutine on this
    /// service; its first step runs inside the StartCoroutine call). Each step takes the frame's scaled time off
    /// both timers (time scale 0 halts it) and fires when the input timer is at or below 0 and the primary
    /// pointer went down this frame (not in the editor while an active FakeAdPopup exists), or when the wait
    /// timer is at or below 0. Firing logs the error "[AdService] Callback Error Handler called the callback",
    /// calls callback (the close step) and ends.
    Engine::Enumerator HandleCallbackError(bool isInter, float callWithInputDuration, float callAfterWaitDuration,
                                           std::function<void()> callback);

    /// Copies the authored rule only; flags, events and watchdogs stay this service's own.
    AdService& operator=(const AdService& other) noexcept {
        SceneComponent::operator=(other);
        adRuleHandler = other.adRuleHandler;
        return *this;
    }

    ENGINE_REFLECT(AdService, adRuleHandler)

private:
    [[nodiscard]] IAdHandler* Backend() const noexcept { return handler.Get(); }
    void CloseInter(std::uint64_t show, const InterClosedCallback& interClosedCallback);
    void CloseRewarded(std::uint64_t show, const RewardedCallback& rewardedCallback, bool watched);
    [[nodiscard]] static bool PrimaryPointerWentDown();

    bool showingInter_ = false;
    bool showingRewarded_ = false;
    bool showingBanner_ = false;
    // The show each close and watchdog belongs to; counts up with every ad handed to the back end.
    std::uint64_t interShow_ = 0;
    std::uint64_t rewardedShow_ = 0;
    Engine::CoroutineHandle interCallbackErrorHandler_;
    Engine::CoroutineHandle rewardedCallbackErrorHandler_;
};

}  // namespace Tavro::Services
