/*
 * Answers each show request on the spot with a log line and, for interstitials and rewarded ads,
 * the callback, so ad flows run without any popup or wait.
 */
#include "services/AdEditorLogHandler.h"

#include "engine/Log.h"
#include "engine/Screen.h"
#include "services/ParameterMap.h"

namespace Tavro::Services {

void AdEditorLogHandler::ShowInter(const ParameterMap& parameterMap, InterClosedCallback interClosedCallback) {
    Engine::Log::Info("[AdEditorLogHandler] ShowInter " + parameterMap.ToString());
    // The callback runs before this call returns, so a caller must have its showing state and
    // watchdog set up beforehand, as AdService does.
    if (interClosedCallback) interClosedCallback();
}

void AdEditorLogHandler::ShowRewarded(const ParameterMap& parameterMap, RewardedCallback rewardedCallback) {
    Engine::Log::Info("[AdEditorLogHandler] ShowRewarded " + parameterMap.ToString());
    if (rewardedCallback) rewardedCallback(true);
}

void AdEditorLogHandler::ShowBanner() { Engine::Log::Info("[AdEditorLogHandler] ShowBanner"); }

void AdEditorLogHandler::HideBanner() { Engine::Log::Info("[AdEditorLogHandler] HideBanner"); }

float AdEditorLogHandler::GetBannerHeight() { return static_cast<float>(Engine::Screen::Height()) * 0.1f; }

}  // namespace Tavro::Services
