/*
 * Holds ad answers back: a show call logs its name and stores the callback uncalled, so a test
 * decides when it runs and with what result. Observe captures the record by reference, so it must
 * outlive the service's last event.
 */
#include "AdTestRig.h"

#include <utility>

namespace ServicesTest {

void ScriptedAdHandler::ShowInter(const Tavro::Services::ParameterMap&, InterClosedCallback callback) {
    calls.push_back("show inter");
    inters.push_back(std::move(callback));
}

void ScriptedAdHandler::ShowRewarded(const Tavro::Services::ParameterMap&, RewardedCallback callback) {
    calls.push_back("show rewarded");
    rewardeds.push_back(std::move(callback));
}

void Observe(Tavro::Services::AdService& service, AdRecord& record) {
    service.OnInterShown.Subscribe([&record] { ++record.interShown; });
    service.OnInterClosed.Subscribe([&record] { ++record.interClosed; });
    service.OnRewardedShown.Subscribe([&record] { ++record.rewardedShown; });
    service.OnRewardedClosed.Subscribe([&record] { ++record.rewardedClosed; });
}

}  // namespace ServicesTest
