#pragma once
// TestMono: an empty scene component kept for scratch scenes.

#include "engine/ComponentRegistry.h"
#include "engine/SceneComponent.h"

namespace Game {

class TestMono : public Engine::SceneComponent {};

}  // namespace Game

ENGINE_COMPONENT(Game::TestMono, "TestMono");
