// The hand's looks under each operation, its placement in screen pixels, and the hand authored on an object.

#include <gtest/gtest.h>

#include "TutorialTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tutorial/TutorialHandComp.h"
#include "tutorial/TutorialHandSerialized.h"
#include "tutorial/TutorialUtils.h"

namespace Tavro::Tutorial {
namespace {

class TutorialHand : public TutorialTest::TutorialFixture {
protected:
    TutorialHand() {
        auto& canvas = UIObject("HandCanvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& handObject = EntityObject("Hand");
        handObject.transform()->SetParent(canvas.transform(), false);
        finger = UIObject("Finger", &handObject).AddComponent<Engine::Image>();
        effect = &UIObject("ClickEffect", &handObject);
        auto* authored = handObject.AddComponent<TutorialHandSerialized>();
        authored->component.rectTransform = &handObject.rectTransform();
        authored->component.fingerImage = finger;
        authored->component.idle = "hand_idle.png";
        authored->component.down = "hand_down.png";
        authored->component.clickEffect = effect;
        hand = &handObject;
        (void)Bind(handObject);
    }

    Engine::GameObject* hand = nullptr;
    Engine::Image* finger = nullptr;
    Engine::GameObject* effect = nullptr;
};

struct LookCase {
    const char* name;
    void (*operation)(Ecs::World&);
    bool fingerShown;
    const char* sprite;
    bool effectShown;
};

class TutorialHandLooks : public TutorialHand, public ::testing::WithParamInterface<LookCase> {};

// Every case starts from a pressing hand, so a stale click effect or sprite would show.
TEST_P(TutorialHandLooks, AfterAClick) {
    TutorialUtils::ClickHand(*world);
    ASSERT_EQ(finger->sprite, "hand_down.png");
    ASSERT_TRUE(effect->activeSelf());

    GetParam().operation(*world);
    EXPECT_EQ(finger->gameObject()->activeSelf(), GetParam().fingerShown);
    EXPECT_EQ(finger->sprite, GetParam().sprite);
    EXPECT_EQ(effect->activeSelf(), GetParam().effectShown);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, TutorialHandLooks,
    ::testing::Values(LookCase{"Show", &TutorialUtils::ShowHand, true, "hand_down.png", false},
                      LookCase{"Hide", &TutorialUtils::HideHand, false, "hand_down.png", false},
                      LookCase{"Hover", &TutorialUtils::HoverHand, true, "hand_idle.png", false},
                      LookCase{"Click", &TutorialUtils::ClickHand, true, "hand_down.png", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialHand, HiddenHandComesBackHoveringAndMovesToTheScreenPoint) {
    TutorialUtils::HideHand(*world);
    TutorialUtils::HoverHand(*world);
    EXPECT_TRUE(finger->gameObject()->activeSelf());
    EXPECT_EQ(finger->sprite, "hand_idle.png");

    host.Step();  // the overlay canvas is placed on the screen
    hand->transform()->SetPosition({1.0f, 2.0f, 7.0f});
    TutorialUtils::MoveHand(*world, {320.0f, 640.0f});
    host.Step();  // the UI layer lays the canvas out and keeps the hand where it was put
    EXPECT_EQ(hand->transform()->position(), (Engine::Vector3{320.0f, 640.0f, 0.0f}));
}

}  // namespace
}  // namespace Tavro::Tutorial
