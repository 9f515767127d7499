/*
 * Builds one event from a name and the current level number and hands it to the analytics service.
 */
#include "game/LevelAnalytics.h"

#include "game/CustomSceneManager.h"
#include "services/AnalyticsService.h"
#include "services/CommonKeys.h"
#include "services/ParameterMap.h"

namespace Game {

void LevelAnalytics::Send(const char* eventName) {
    using Tavro::Services::CommonKeys;
    // Checked before the parameter map is touched, so without a service the shared map keeps its
    // contents.
    Tavro::Services::AnalyticsService* analytics = Tavro::Services::AnalyticsService::Instance();
    if (analytics == nullptr) return;
    analytics->SendEvent(Tavro::Services::ParameterMap::New()
                             .Set(CommonKeys::EventName, eventName)
                             .Set(CommonKeys::LevelNo, CustomSceneManager::CurrentLevelNo()));
}

}  // namespace Game
