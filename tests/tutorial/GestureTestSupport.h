#pragma once
// Shared by the tap, swipe and drag suites: a headless engine at 200 dpi with 0.125 s frames, finger 0 as a
// scripted touch, and a world holding one tutorial hand made in code.

#include <memory>

#include <gtest/gtest.h>

#include "ecs/World.h"
#include "engine/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/testing/Host.h"
#include "engine/ui/Image.h"

namespace GestureTest {

constexpr float kDt = 0.125f;
constexpr float kDpi = 200.0f;
/// Screen pixels per centimetre at kDpi.
constexpr float kPxPerCm = 0.3937f * kDpi;

/// Centimetres for a length in pixels at kDpi, so tests can state their geometry in pixels.
[[nodiscard]] constexpr float Cm(float px) { return px / kPxPerCm; }

class GestureFixture : public ::testing::Test {
protected:
    GestureFixture();

    /// The hand's state as the last frame left it.
    [[nodiscard]] Engine::Vector3 HandPos() const;
    /// Pressing: the click effect is shown (and the finger image shows the down sprite).
    [[nodiscard]] bool HandPressed() const;

    /// One frame: the engine samples the fingers, then the tutorial runs, as its owner would.
    template <class Tutorial>
    void Frame(Tutorial& tutorial) {
        host.Step();
        tutorial.Update();
    }

    void Down(Engine::Vector2 p) { host.FingerDown(0, p); }
    void Move(Engine::Vector2 p) { host.FingerMove(0, p); }
    void Up(Engine::Vector2 p) { host.FingerUp(0, p); }

    Engine::Testing::Host host;
    std::unique_ptr<Tavro::Ecs::World> world = std::make_unique<Tavro::Ecs::World>(64);
    Engine::GameObject* handObject = nullptr;
    Engine::Image* fingerImage = nullptr;
    Engine::GameObject* clickEffect = nullptr;
};

}  // namespace GestureTest
