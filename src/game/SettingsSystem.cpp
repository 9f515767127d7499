/*
 * Keeps two saved switches, the icons that show them and the master volume in step. Update writes
 * a changed switch to its DataEntry and then calls UpdateSettingsButtons, which reads both entries
 * back, so Awake can use the same path to apply the stored values at the start. The pause flag is
 * kept in the injected LevelState, not in the panel.
 */
#include "game/SettingsSystem.h"

#include "engine/audio/Audio.h"
#include "engine/services/PublisherAnalytics.h"
#include "game/AnimC.h"
#include "game/LevelEvents.h"
#include "game/LevelState.h"

namespace Game {

const Tavro::Save::DataEntry<bool> SettingsSystem::VibrationOn{"VibrationOn", true};
const Tavro::Save::DataEntry<bool> SettingsSystem::SoundOn{"SoundOn", true};

void SettingsSystem::Awake() { UpdateSettingsButtons(); }

void SettingsSystem::UpdateSettingsButtons() {
    const bool vibrationOn = VibrationOn.V();
    const bool soundOn = SoundOn.V();
    Q().For([&](SettingsUIComp& panel) {
        panel.vibrationSettingsIcon->color =
            vibrationOn ? panel.enabledSettingsIconColor : panel.disabledSettingsIconColor;
        panel.soundSettingsIcon->color = soundOn ? panel.enabledSettingsIconColor : panel.disabledSettingsIconColor;
    });
    Engine::Audio::SetMasterVolume(soundOn ? 1.0f : 0.0f);
}

void SettingsSystem::Update() {
    auto levelState = GetInjection<LevelState>();
    auto levelEvents = GetInjection<LevelEvents>();
    Q().For([&](SettingsUIComp& panel) {
        if (panel.settingsButton->clicked) {
            const bool wasPaused = levelState->paused;
            levelState->paused = !wasPaused;
            // Chosen by the state before the flip: a click while paused hides the panel, a click
            // during play reveals it.
            panel.animator->Play(wasPaused ? AnimC::StateHash::Base_Layer_SettingsHide
                                           : AnimC::StateHash::Base_Layer_SettingsReveal);
            if (levelEvents && levelEvents->onPause) levelEvents->onPause(levelState->paused);
        }
        // Leaves this panel only. The test follows the flip above, so a click that resumes the
        // level also disables the other buttons in that frame.
        if (!levelState->paused) return;
        if (panel.vibrationButton->clicked) {
            VibrationOn.V(!VibrationOn.V());
            UpdateSettingsButtons();
        }
        if (panel.soundButton->clicked) {
            SoundOn.V(!SoundOn.V());
            UpdateSettingsButtons();
        }
        if (panel.policyButton->clicked) Engine::PublisherAnalytics::ShowPrivacyView();
    });
}

}  // namespace Game
