#pragma once

#include <cstdint>
#include <functional>

#include "engine/Enumerator.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "services/Handler.h"
#include "services/IAdHandler.h"

namespace Tavro::Services {

/// A development back end that simulates ads with popups copied from authored templates (each a canvas with a
/// FakeAdPopup). A template may sit switched off inside the service template: its copies are switched on.
///
/// Interstitial popup, buttons in child order: 0 closes after a short random delay and calls the closed
/// callback (both buttons stop taking taps meanwhile); 1 closes at once without a callback (a network that never
/// reports the close). Rewarded popup: any button first stops all three taking taps; 0 closes after a delay as
/// not watched, 1 after a delay as watched, 2 at once without a callback. The parameter map is not used.
class AdEditorHandler : public Handler, public IAdHandler {
public:
    /// Authored templates.
    Engine::Ref<Engine::GameObject> interAdPopupPrefab;
    Engine::Ref<Engine::GameObject> bannerAdPopupPrefab;
    Engine::Ref<Engine::GameObject> rewardAdPopupPrefab;
    /// The latest live copies (null once destroyed).
    Engine::Ref<Engine::GameObject> bannerAdPopup;
    Engine::Ref<Engine::GameObject> interAdPopup;
    Engine::Ref<Engine::GameObject> rewardAdPopup;

    /// Availability queries of both kinds so far; every tenth one answers false. Shared by every instance and
    /// never reset by the handler.
    static inline std::int32_t counter = 0;

    /// A missing template is an error line; the service's watchdog then closes the ad.
    void ShowInter(const ParameterMap& parameterMap, InterClosedCallback interClosedCallback) override;
    /// The rewarded popup is kept across scene loads.
    void ShowRewarded(const ParameterMap& parameterMap, RewardedCallback rewardedCallback) override;
    /// Copies the banner template, kept across scene loads.
    void ShowBanner() override;
    void HideBanner() override;
    /// Count a query; the tenth, twentieth, ... logs "[AdEditorHandler] No Rewarded" (or "No Inter") and is false.
    [[nodiscard]] bool HasRewarded() override;
    [[nodiscard]] bool HasInter() override;
    /// A tenth of the screen height.
    [[nodiscard]] float GetBannerHeight() override;

    /// Uniform in [0.5, 1] seconds.
    [[nodiscard]] static float RandomDelay();
    /// Runs action after `seconds` of scaled time, as an engine coroutine on this handler (dropped if the handler
    /// is destroyed or switched off first).
    void CallLater(float seconds, std::function<void()> action);

    ENGINE_REFLECT(AdEditorHandler, interAdPopupPrefab, bannerAdPopupPrefab, rewardAdPopupPrefab)

private:
    [[nodiscard]] static bool CountQuery(const char* noAdLine);
    [[nodiscard]] static Engine::GameObject* Spawn(const Engine::Ref<Engine::GameObject>& popupTemplate,
                                                   const char* what);
    static Engine::Enumerator WaitThen(float seconds, std::function<void()> action);
};

}  // namespace Tavro::Services
