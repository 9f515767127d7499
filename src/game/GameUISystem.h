#pragma once
// GameUISystem: the HUD's level number and restart button. GameUIComp: one HUD.

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "ecs/SystemBase.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/ui/Text.h"
#include "ui/ButtonMono.h"

namespace Game {

/// One HUD; both references must be authored.
struct GameUIComp : Tavro::Ecs::IComponent {
    Engine::Ref<Tavro::UI::ButtonMono> restartButton;
    Engine::Ref<Engine::Text> levelNoText;
    ENGINE_REFLECT(GameUIComp, restartButton, levelNoText)
};

class GameUISerialized : public Tavro::EcsOrvex::SerializedComponent<GameUIComp> {
public:
    TAVRO_SERIALIZED(GameUISerialized)
};

class GameUISystem : public Tavro::Ecs::SystemBase {
public:
    /// Every HUD shows "Level <CustomSceneManager::CurrentLevelNo>".
    void UpdateLevelNo();
    /// A clicked restart button reloads the level scene (no analytics event). Runs also while paused.
    void Update();
};

}  // namespace Game
