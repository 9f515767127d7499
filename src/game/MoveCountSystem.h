#pragma once
// MoveCountSystem: gives the level its number of moves at start; MoveCountComp: the counter and its HUD text.

#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "ecs/SystemBase.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/ui/Text.h"

namespace Game {

/// One per level: the moves left and the label that shows them.
struct MoveCountComp : Tavro::Ecs::IComponent {
    int moveCount;
    /// Not owned; a missing label is skipped.
    Engine::Ref<Engine::Text> moveCountText;

    /// The label shows moveCount as a decimal number.
    void UpdateMoveCountText();
    /// moveCount -= 1, then the label.
    void DecreaseMoveCount();

    ENGINE_REFLECT(MoveCountComp, moveCount, moveCountText)
};

class MoveCountSerialized : public Tavro::EcsOrvex::SerializedComponent<MoveCountComp> {
public:
    TAVRO_SERIALIZED(MoveCountSerialized)
};

class MoveCountSystem : public Tavro::Ecs::SystemBase {
public:
    /// moveCount = the level settings' (10 without them), then the label. Nothing without a MoveCountComp.
    void Awake();
};

}  // namespace Game
