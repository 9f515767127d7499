/*
 * Plays the part of an ad network by copying popup templates and wiring their buttons to the
 * caller's callbacks. Each show call spawns a copy, collects its buttons and subscribes closures
 * to them by position, so the button order in a template decides what a tap does. Delayed closes
 * run as coroutines on the handler, and the closures hold Refs because popup and handler can be
 * destroyed between the show, the tap and the end of the delay.
 */
#include "services/AdEditorHandler.h"

#include <utility>
#include <vector>

#include "engine/Instantiate.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/math/Random.h"
#include "engine/ui/Button.h"

namespace Tavro::Services {

namespace {

std::vector<Engine::Ref<Engine::Button>> ButtonsOf(const Engine::GameObject& popup) {
    std::vector<Engine::Ref<Engine::Button>> buttons;
    for (Engine::Button* button : popup.GetComponentsInChildren<Engine::Button>(true)) buttons.emplace_back(button);
    return buttons;
}

// Touches the first `count` buttons at most; a template with fewer buttons, or one destroyed
// since, is tolerated.
void SetInteractable(const std::vector<Engine::Ref<Engine::Button>>& buttons, std::size_t count, bool interactable) {
    for (std::size_t i = 0; i < count && i < buttons.size(); ++i)
        if (Engine::Button* button = buttons[i].Get()) button->interactable = interactable;
}

// A missing button leaves its action unsubscribed, so a template may have fewer buttons than the
// show call wires.
void OnClick(const std::vector<Engine::Ref<Engine::Button>>& buttons, std::size_t index, std::function<void()> action) {
    if (index < buttons.size())
        if (Engine::Button* button = buttons[index].Get()) button->onClick.Subscribe(std::move(action));
}

}  // namespace

Engine::GameObject* AdEditorHandler::Spawn(const Engine::Ref<Engine::GameObject>& popupTemplate, const char* what) {
    Engine::GameObject* copy = Engine::Instantiate(popupTemplate.Get());
    if (!copy) {
        Engine::Log::Error(std::string("[AdEditorHandler] No ") + what + " popup template");
        return nullptr;
    }
    if (!copy->activeSelf()) copy->SetActive(true);
    return copy;
}

void AdEditorHandler::ShowInter(const ParameterMap&, InterClosedCallback interClosedCallback) {
    Engine::GameObject* popup = Spawn(interAdPopupPrefab, "interstitial");
    // Stored before the null check, so a failed spawn also clears the reference to the previous
    // popup.
    interAdPopup = popup;
    if (!popup) return;
    const auto buttons = ButtonsOf(*popup);
    const Engine::Ref<Engine::GameObject> popupRef(popup);
    const Engine::Ref<AdEditorHandler> self(this);
    OnClick(buttons, 0, [buttons, popupRef, self, interClosedCallback] {
        // Both buttons are disabled before the wait, so a second tap cannot queue another close or
        // destroy the popup early.
        SetInteractable(buttons, 2, false);
        if (AdEditorHandler* handler = self.Get())
            handler->CallLater(RandomDelay(), [popupRef, interClosedCallback] {
                Engine::Destroy(popupRef);
                if (interClosedCallback) interClosedCallback();
            });
    });
    OnClick(buttons, 1, [popupRef] { Engine::Destroy(popupRef); });
}

void AdEditorHandler::ShowRewarded(const ParameterMap&, RewardedCallback rewardedCallback) {
    Engine::GameObject* popup = Spawn(rewardAdPopupPrefab, "rewarded");
    rewardAdPopup = popup;
    if (!popup) return;
    Engine::KeepAcrossLoads(popup);
    const auto buttons = ButtonsOf(*popup);
    const Engine::Ref<Engine::GameObject> popupRef(popup);
    const Engine::Ref<AdEditorHandler> self(this);
    // Shared by buttons 0 and 1, which differ only in the `watched` value that reaches the
    // callback after the delay.
    auto closeLater = [buttons, popupRef, self, rewardedCallback](bool watched) {
        SetInteractable(buttons, 3, false);
        if (AdEditorHandler* handler = self.Get())
            handler->CallLater(RandomDelay(), [popupRef, rewardedCallback, watched] {
                Engine::Destroy(popupRef);
                if (rewardedCallback) rewardedCallback(watched);
            });
    };
    OnClick(buttons, 0, [closeLater] { closeLater(false); });
    OnClick(buttons, 1, [closeLater] { closeLater(true); });
    OnClick(buttons, 2, [buttons, popupRef] {
        SetInteractable(buttons, 3, false);
        Engine::Destroy(popupRef);
    });
}

void AdEditorHandler::ShowBanner() {
    Engine::GameObject* banner = Spawn(bannerAdPopupPrefab, "banner");
    bannerAdPopup = banner;
    if (banner) Engine::KeepAcrossLoads(banner);
}

void AdEditorHandler::HideBanner() { Engine::Destroy(bannerAdPopup); }

bool AdEditorHandler::CountQuery(const char* noAdLine) {
    ++counter;
    // Both kinds advance one counter, so after nine queries of either kind the tenth is refused,
    // whichever kind it asks about.
    if (counter % 10 != 0) return true;
    Engine::Log::Info(noAdLine);
    return false;
}

bool AdEditorHandler::HasRewarded() { return CountQuery("[AdEditorHandler] No Rewarded"); }

bool AdEditorHandler::HasInter() { return CountQuery("[AdEditorHandler] No Inter"); }

float AdEditorHandler::GetBannerHeight() { return static_cast<float>(Engine::Screen::Height()) * 0.1f; }

float AdEditorHandler::RandomDelay() { return Engine::Random::Range(0.5f, 1.0f); }

void AdEditorHandler::CallLater(float seconds, std::function<void()> action) {
    StartCoroutine(WaitThen(seconds, std::move(action)));
}

// The parameters are taken by value so that the coroutine frame owns the action while it is
// suspended; a reference could dangle once CallLater returns.
Engine::Enumerator AdEditorHandler::WaitThen(float seconds, std::function<void()> action) {
    co_yield Engine::WaitSeconds{seconds};
    if (action) action();
}

}  // namespace Tavro::Services
