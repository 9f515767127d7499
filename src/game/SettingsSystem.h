#pragma once
// SettingsSystem: the settings panel. It pauses and resumes the level and, while the level is paused, switches
// vibration and sound and opens the publisher's privacy view. SettingsUIComp: one panel.

#include <memory>

#include "bridge/SerializedComponent.h"
#include "core/Routine.h"
#include "ecs/ComponentInfo.h"
#include "ecs/SystemBase.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "save/DataEntry.h"
#include "ui/ButtonMono.h"

namespace Game {

/// One settings panel. Every reference must be authored; the system reads them unchecked.
struct SettingsUIComp : Tavro::Ecs::IComponent {
    /// Opens and closes the panel, pausing and resuming the level.
    Engine::Ref<Tavro::UI::ButtonMono> settingsButton;
    Engine::Ref<Tavro::UI::ButtonMono> vibrationButton;
    /// Opens the publisher's privacy and settings view.
    Engine::Ref<Tavro::UI::ButtonMono> policyButton;
    Engine::Ref<Tavro::UI::ButtonMono> soundButton;
    /// Plays the panel's reveal and hide states.
    Engine::Ref<Engine::Animator> animator;
    /// Icon tint of a switch that is on / off.
    Engine::Color enabledSettingsIconColor = Engine::Color::white;
    Engine::Color disabledSettingsIconColor = Engine::Color::white;
    Engine::Ref<Engine::Image> vibrationSettingsIcon;
    Engine::Ref<Engine::Image> soundSettingsIcon;

    ENGINE_REFLECT(SettingsUIComp, settingsButton, vibrationButton, policyButton, soundButton, animator,
                   enabledSettingsIconColor, disabledSettingsIconColor, vibrationSettingsIcon, soundSettingsIcon)
};

class SettingsUISerialized : public Tavro::EcsOrvex::SerializedComponent<SettingsUIComp> {
public:
    TAVRO_SERIALIZED(SettingsUISerialized)
};

class SettingsSystem : public Tavro::Ecs::SystemBase {
public:
    /// The player's vibration switch, stored as "VibrationOn" (on for a new player).
    static const Tavro::Save::DataEntry<bool> VibrationOn;
    /// The player's sound switch, stored as "SoundOn" (on for a new player).
    static const Tavro::Save::DataEntry<bool> SoundOn;

    /// Kept for the panel's reveal; nothing sets or reads it.
    std::shared_ptr<Tavro::Core::Routine> revealRoutine;

    /// UpdateSettingsButtons; for scenes that drive the system without a level controller.
    void Awake();
    /// For every panel: the icons tinted from the switches, then the master volume 1 with sound on, else 0.
    void UpdateSettingsButtons();
    /// The panel's buttons, every frame (also while paused): the settings button flips LevelState::paused, plays
    /// the hide or reveal state and raises LevelEvents::onPause; the switches and the privacy button act only
    /// while the level is paused.
    void Update();
};

}  // namespace Game
