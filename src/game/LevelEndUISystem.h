#pragma once
// LevelEndUISystem: the result screens' buttons. ContinueButtonComp / RestartButtonComp: those buttons.

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "ecs/SystemBase.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "ui/ButtonMono.h"

namespace Game {

/// The win screen's Continue button; must be authored.
struct ContinueButtonComp : Tavro::Ecs::IComponent {
    Engine::Ref<Tavro::UI::ButtonMono> buttonMono;
    ENGINE_REFLECT(ContinueButtonComp, buttonMono)
};

class ContinueButtonSerialized : public Tavro::EcsOrvex::SerializedComponent<ContinueButtonComp> {
public:
    TAVRO_SERIALIZED(ContinueButtonSerialized)
};

/// The fail screen's Restart button; must be authored.
struct RestartButtonComp : Tavro::Ecs::IComponent {
    Engine::Ref<Tavro::UI::ButtonMono> buttonMono;
    ENGINE_REFLECT(RestartButtonComp, buttonMono)
};

class RestartButtonSerialized : public Tavro::EcsOrvex::SerializedComponent<RestartButtonComp> {
public:
    TAVRO_SERIALIZED(RestartButtonSerialized)
};

class LevelEndUISystem : public Tavro::Ecs::SystemBase {
public:
    /// A clicked Continue sends "level_completed_common" and loads the last unlocked level; a clicked Restart
    /// sends "level_failed_common" and reloads the level scene. Unpaused frames only (the controller's cut).
    void Update();
};

}  // namespace Game
