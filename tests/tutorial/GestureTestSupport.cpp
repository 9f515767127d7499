/*
 * Builds the scene the gesture tests share: a host with fixed frame time, density and touch
 * support, and a hand object whose parts are handed to a component in the world. Tutorials drive
 * that component, and the two readers report the hand from the engine objects.
 */
#include "GestureTestSupport.h"

#include "engine/RectTransform.h"
#include "tutorial/TutorialHandComp.h"

namespace GestureTest {

namespace {

Engine::Testing::HostOptions Options() {
    Engine::Testing::HostOptions options;
    options.dt = kDt;
    options.dpi = kDpi;
    options.touchSupported = true;
    return options;
}

}  // namespace

GestureFixture::GestureFixture() : host(Options()) {
    host.Step();  // the start-up hook makes the finger manager
    handObject = Engine::GameObject::CreateWithRect("Hand");
    Engine::GameObject* finger = Engine::GameObject::CreateWithRect("Finger");
    // Parented so that the finger moves with the hand.
    finger->transform()->SetParent(handObject->transform());
    fingerImage = finger->AddComponent<Engine::Image>();
    clickEffect = Engine::GameObject::Create("ClickEffect");
    clickEffect->SetActive(false);

    Tavro::Tutorial::TutorialHandComp hand;
    hand.rectTransform = &handObject->rectTransform();
    hand.fingerImage = fingerImage;
    hand.idle = "idle.png";
    hand.down = "down.png";
    hand.clickEffect = clickEffect;
    world->CreateEntity().AddComponent(hand);
}

Engine::Vector3 GestureFixture::HandPos() const { return handObject->transform()->position(); }

bool GestureFixture::HandPressed() const {
    const bool pressed = clickEffect->activeSelf();
    // The click effect gives the answer, and the sprite must agree with it, so each call also
    // catches a half-updated hand.
    EXPECT_EQ(fingerImage->sprite, pressed ? "down.png" : "idle.png");
    return pressed;
}

}  // namespace GestureTest
