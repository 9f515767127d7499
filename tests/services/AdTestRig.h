#pragma once
// An AdService built in code over a back end the test scripts, for the ads tests.

#include <string>
#include <type_traits>
#include <vector>

#include "engine/GameObject.h"
#include "services/AdRuleHandlerBase.h"
#include "services/AdService.h"
#include "services/Handler.h"
#include "services/IAdHandler.h"

namespace ServicesTest {

/// A back end that keeps the callbacks it is given and answers only when told.
class ScriptedAdHandler : public Tavro::Services::Handler, public Tavro::Services::IAdHandler {
public:
    bool interReady = true;
    bool rewardedReady = true;
    std::vector<InterClosedCallback> inters;
    std::vector<RewardedCallback> rewardeds;
    std::vector<std::string> calls;

    void ShowInter(const Tavro::Services::ParameterMap&, InterClosedCallback callback) override;
    void ShowRewarded(const Tavro::Services::ParameterMap&, RewardedCallback callback) override;
    void ShowBanner() override { calls.push_back("show banner"); }
    void HideBanner() override { calls.push_back("hide banner"); }
    [[nodiscard]] bool HasRewarded() override { return rewardedReady; }
    [[nodiscard]] bool HasInter() override { return interReady; }
    [[nodiscard]] float GetBannerHeight() override { return 42.0f; }
};

class SkipEveryInter : public Tavro::Services::AdRuleHandlerBase {
public:
    [[nodiscard]] bool SkipInter() override { return true; }
};

/// What the service did, as seen by its events and one caller.
struct AdRecord {
    int interShown = 0;
    int interClosed = 0;
    int rewardedShown = 0;
    int rewardedClosed = 0;
    int interCallbacks = 0;
    std::vector<bool> rewardedCallbacks;
};

/// Subscribes record's counters to the service's events.
void Observe(Tavro::Services::AdService& service, AdRecord& record);

/// An active "AdService" object whose service woke over the given back end (a component class added to a child,
/// or no child when Backend is void), observed by record. Objects live until the host goes.
template <class Backend>
Tavro::Services::AdService* MakeAdService(AdRecord& record, Backend** backend = nullptr) {
    Engine::GameObject* root = Engine::GameObject::Create("AdService");
    // Built switched off so that the service wakes with its back end already in place, as in the template.
    root->SetActive(false);
    auto* service = root->AddComponent<Tavro::Services::AdService>();
    if constexpr (!std::is_void_v<Backend>) {
        Engine::GameObject* child = Engine::GameObject::Create("Backend");
        child->transform()->SetParent(root->transform());
        Backend* added = child->AddComponent<Backend>();
        if (backend) *backend = added;
    }
    root->SetActive(true);
    Observe(*service, record);
    return service;
}

}  // namespace ServicesTest
