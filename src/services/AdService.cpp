#include "services/AdService.h"

#include <stdexcept>
#include <utility>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "services/FakeAdPopup.h"
#include "services/ParameterMap.h"

namespace Tavro::Services {

void AdService::Awake() {
    try {
        handler = GetHandler<IAdHandler>();
    } catch (const std::out_of_range& error) {
        // Caught so that every later call still has a service to talk to (see the class).
        Engine::Log::Error(std::string("[AdService] No ads back end: ") + error.what());
        return;
    }
    if (!handler.Get())
        Engine::Log::Error("[AdService] No ads back end: the first active handler under '" + gameObject()->name +
                           "' is not an ads handler.");
}

bool AdService::ShowInter(const ParameterMap& parameterMap, InterClosedCallback interClosedCallback) {
    Engine::Log::Info("[AdService] Show Inter " + parameterMap.ToString());
    // A refused call must not clear the flag of an interstitial that is still showing.
    const bool wasShowing = showingInter_;
    showingInter_ = true;
    if (SkipInter()) {
        Engine::Log::Info("[AdService] Skip Inter");
    } else if (!HasInter()) {
        Engine::Log::Info("[AdService] No Inter");
    } else {
        const std::uint64_t show = ++interShow_;
        StopCoroutine(std::exchange(interCallbackErrorHandler_, {}));
        OnInterShown.Raise();
        IAdHandler::InterClosedCallback close = [self = Engine::Ref<AdService>(this), show,
                                                 callback = std::move(interClosedCallback)] {
            if (AdService* service = self.Get()) service->CloseInter(show, callback);
        };
        interCallbackErrorHandler_ =
            StartCoroutine(HandleCallbackError(true, kCallWithInputSeconds, kInterWaitSeconds, close));
        // Asked again: a shown-event handler may have destroyed the back end.
        if (IAdHandler* backend = Backend()) backend->ShowInter(parameterMap, std::move(close));
        return true;
    }
    showingInter_ = wasShowing;
    if (interClosedCallback) interClosedCallback();
    return false;
}

bool AdService::ShowInter(InterClosedCallback interClosedCallback) {
    return ShowInter(ParameterMap::New(), std::move(interClosedCallback));
}

bool AdService::ShowRewarded(const ParameterMap& parameterMap, RewardedCallback rewardedCallback) {
    Engine::Log::Info("[AdService] Show Rewarded " + parameterMap.ToString());
    const bool wasShowing = showingRewarded_;
    showingRewarded_ = true;
    if (!HasRewarded()) {
        Engine::Log::Info("[AdService] No Rewarded");
        showingRewarded_ = wasShowing;
        return false;
    }
    const std::uint64_t show = ++rewardedShow_;
    StopCoroutine(std::exchange(rewardedCallbackErrorHandler_, {}));
    OnRewardedShown.Raise();
    IAdHandler::RewardedCallback close = [self = Engine::Ref<AdService>(this), show,
                                          callback = std::move(rewardedCallback)](bool watched) {
        if (AdService* service = self.Get()) service->CloseRewarded(show, callback, watched);
    };
    // A stuck rewarded ad counts as watched: the player sat through it.
    rewardedCallbackErrorHandler_ = StartCoroutine(
        HandleCallbackError(false, kCallWithInputSeconds, kRewardedWaitSeconds, [close] { close(true); }));
    if (IAdHandler* backend = Backend()) backend->ShowRewarded(parameterMap, std::move(close));
    return true;
}

bool AdService::ShowRewarded(RewardedCallback rewardedCallback) {
    return ShowRewarded(ParameterMap::New(), std::move(rewardedCallback));
}

void AdService::CloseInter(std::uint64_t show, const InterClosedCallback& interClosedCallback) {
    if (!showingInter_ || show != interShow_) return;
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    showingInter_ = false;
    // Stopped before the caller's code runs, so a throwing callback cannot leave the watchdog behind; a watchdog
    // stopping itself here is safe (the runner drops it after its step).
    StopCoroutine(std::exchange(interCallbackErrorHandler_, {}));
    if (interClosedCallback) interClosedCallback();
    OnInterClosed.Raise();
}

void AdService::CloseRewarded(std::uint64_t show, const RewardedCallback& rewardedCallback, bool watched) {
    if (!showingRewarded_ || show != rewardedShow_) return;
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    showingRewarded_ = false;
    StopCoroutine(std::exchange(rewardedCallbackErrorHandler_, {}));
    if (rewardedCallback) rewardedCallback(watched);
    OnRewardedClosed.Raise();
}

void AdService::ShowBanner() {
    if (showingBanner_) return;
    IAdHandler* backend = Backend();
    if (!backend) return;
    showingBanner_ = true;
    backend->ShowBanner();
}

void AdService::HideBanner() {
    if (!showingBanner_) return;
    showingBanner_ = false;
    if (IAdHandler* backend = Backend()) backend->HideBanner();
}

bool AdService::HasInter() {
    IAdHandler* backend = Backend();
    return backend && backend->HasInter();
}

bool AdService::HasRewarded() {
    IAdHandler* backend = Backend();
    return backend && backend->HasRewarded();
}

float AdService::GetBannerHeight() {
    IAdHandler* backend = Backend();
    return backend ? backend->GetBannerHeight() : 0.0f;
}

bool AdService::SkipInter() {
    AdRuleHandlerBase* rule = adRuleHandler.Get();
    return rule && rule->SkipInter();
}

bool AdService::PrimaryPointerWentDown() {
    if (Engine::Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < Engine::Input::TouchCount(); ++i)
        if (Engine::Input::GetTouch(i).phase == Engine::TouchPhase::Began) return true;
    return false;
}

Engine::Enumerator AdService::HandleCallbackError(bool isInter, float callWithInputDuration,
                                                  float callAfterWaitDuration, std::function<void()> callback) {
    // The first step runs inside the show call, after the show was counted.
    const std::uint64_t show = isInter ? interShow_ : rewardedShow_;
    for (;;) {
        const float dt = Engine::Time::Delta();
        callWithInputDuration -= dt;
        callAfterWaitDuration -= dt;
        // The simulated popups take taps of their own; a tap on one must not close the ad under it.
        const bool tapped = callWithInputDuration <= 0.0f && PrimaryPointerWentDown() &&
                            !(Engine::Application::IsEditor() && Engine::FindFirst<FakeAdPopup>());
        if (tapped || callAfterWaitDuration <= 0.0f) break;
        co_yield nullptr;
    }
    Engine::Log::Error("[AdService] Callback Error Handler called the callback");
    if (callback) callback();
    // The callback may have started the next show of this kind; its watchdog is not ours to clear.
    if ((isInter ? interShow_ : rewardedShow_) == show)
        (isInter ? interCallbackErrorHandler_ : rewardedCallbackErrorHandler_) = {};
}

}  // namespace Tavro::Services
