// Popups: the stack counter and its hooks, the top-only rule, closing with and without a hide animation.

#include <gtest/gtest.h>

#include <memory>

#include "KitTestSupport.h"
#include "ecs/ComponentPool.h"
#include "engine/animation/AnimatorController.h"
#include "ui/ImageComponents.h"
#include "ui/ImageSerialized.h"
#include "ui/PopupComponents.h"
#include "ui/PopupSerialized.h"
#include "ui/PopupUISystem.h"
#include "ui/UIRootComponents.h"
#include "ui/UIRootSerialized.h"
#include "ui/UISystem.h"

namespace {

using namespace Tavro;
using namespace Tavro::UI;
using Ecs::Entity;

// Takes popups through opening, stacking and closing at a 0.1 s frame, and checks the shared
// counter, which popup is active and when a closed one dies. A test builds a popup from serialized
// components, binds it to an entity, then advances with Frame, or calls the engine step, Update
// and LateUpdate separately to look between them. Clicks are faked by setting the close button's
// flag before Update. The counter and the pool's Assign and Reset hooks are static and outlive a
// test, so the fixture gets the hooks installed on construction and clears them on destruction.
constexpr const char* kController = R"({ "layers": [ { "name": "Base Layer", "defaultState": "Idle", "states": [
    { "name": "Idle", "length": 1, "loop": true },
    { "name": "Reveal", "length": 0.5 },
    { "name": "Hide", "length": 0.5 } ] } ] })";

struct Popup {
    Entity entity;
    Engine::GameObject* object;
    Engine::Canvas* canvas;
    Engine::UIRaycaster* raycaster;
    ButtonMono* close;
    // Null unless MakePopup was given a hide name, so tests of plain popups must not dereference
    // it.
    Engine::Animator* animator;
};

// The constructor's step has to come before the first Bind: with the hooks unset, binding keeps
// the authored order and index and counts nothing, as
// BindingBeforeInitKeepsTheAuthoredOrderAndCount shows.
class PopupTest : public UITest::TimedFixture {
protected:
    // The first frame runs the start-up hooks, PopupComp::Init among them.
    PopupTest() : TimedFixture(0.1f) { host.Step(); }
    // This body runs before the base class destroys its systems and world, so both hooks are
    // already null when popups a test left open go down with them.
    ~PopupTest() override {
        // The hooks are process-wide: later suites of this binary bind popups without them.
        Ecs::ComponentPool<PopupComp>::Assign = nullptr;
        Ecs::ComponentPool<PopupComp>::Reset = nullptr;
    }

    // An Inactive popup with a canvas, a raycaster, a close ButtonMono and, when `hide` is given, animations.
    Popup MakePopup(const char* name, const char* hide = nullptr) {
        Engine::GameObject& object = EntityObject(name);
        Popup popup{};
        popup.object = &object;
        popup.canvas = object.AddComponent<Engine::Canvas>();
        popup.raycaster = object.AddComponent<Engine::UIRaycaster>();
        popup.close = object.AddComponent<ButtonMono>();
        object.AddComponent<UIStateSerialized>()->component.state = UIStateComp::INACTIVE_STATE;
        object.AddComponent<PopupSerialized>()->component.closeButtonMonoList = {popup.close};
        if (hide) {
            popup.animator = object.AddComponent<Engine::Animator>();
            popup.animator->SetController(Engine::AnimatorController::Parse(kController, "popup"));
            auto* animation = object.AddComponent<PopupAnimationSerialized>();
            animation->component.revealAnimation = "Reveal";
            // The name is not checked against the controller here, which lets a test pass one that
            // matches no state.
            animation->component.hideAnimation = hide;
        }
        // Binding comes last, when all the serialized components that the entity is made from are
        // on the object.
        popup.entity = Bind(object);
        return popup;
    }
    // Looked up on each call rather than kept, so it stays right after a test replaces `systems`.
    UISystem& ui() { return systems->Get<UISystem>(); }
    // One frame: the engine's (time, animators), then the UI root's.
    void Frame() {
        // The engine goes first so that the UI code reads this frame's animator time. A play
        // requested by the UI code therefore shows at the next host step.
        host.Step();
        ui().Update();
        ui().LateUpdate();
    }
    static int State(Entity e) { return e.GetComponent<UIStateComp>().state; }
};

TEST_F(PopupTest, EachNewPopupStacksOnTopAndOnlyTheTopIsActive) {
    const Popup a = MakePopup("A", "Hide");
    const Popup b = MakePopup("B", "Hide");
    // The order is 10 plus the popup's index: A gets 10 + 0 and B gets 10 + 1.
    EXPECT_EQ(a.canvas->sortingOrder, 10);
    EXPECT_EQ(b.canvas->sortingOrder, 11);
    EXPECT_EQ(a.entity.GetComponent<PopupComp>().popupIdx, 0);
    EXPECT_EQ(b.entity.GetComponent<PopupComp>().popupIdx, 1);
    EXPECT_EQ(PopupComp::popupCounter, 2);

    a.entity.GetComponent<UIStateComp>().state = UIStateComp::ACTIVE_STATE;  // A was the top before B opened
    // One update settles both popups: B, with the highest index, is switched on, and A loses its
    // state and its raycaster, so it takes no input from below.
    ui().Update();
    EXPECT_EQ(State(a.entity), UIStateComp::INACTIVE_STATE);
    EXPECT_EQ(State(b.entity), UIStateComp::ACTIVE_STATE);
    EXPECT_FALSE(a.raycaster->enabled());
    EXPECT_TRUE(b.raycaster->enabled());
    ui().LateUpdate();
    host.Step();  // the plays take effect at the animators' update
    EXPECT_TRUE(a.animator->IsState(0, "Hide"));
    EXPECT_TRUE(b.animator->IsState(0, "Reveal"));

    // Closing the top popup: the one below becomes the top again in the next frame.
    b.close->clicked = true;
    ui().Update();
    ui().LateUpdate();
    EXPECT_FALSE(b.raycaster->enabled());
    // The count drops from 2 to 1 in the closing frame, although B has a hide animation still to
    // play.
    EXPECT_EQ(PopupComp::popupCounter, 1);
    // With the counter at 1, A's index 0 is the highest open one, so this update makes it active
    // again.
    Frame();
    EXPECT_EQ(State(a.entity), UIStateComp::ACTIVE_STATE);
    EXPECT_TRUE(a.raycaster->enabled());
}

TEST_F(PopupTest, ClosingWithoutAnimationDestroysInTheSameFrameAndCountsOnce) {
    // An entity without a popup of its own, used as a close button through the entity list, while
    // the popup's ButtonMono sits in the other list.
    Engine::GameObject& closer = EntityObject("Closer");
    const Entity closeEntity = Bind(closer);
    const Popup popup = MakePopup("Only");
    popup.entity.GetComponent<PopupComp>().closeButtonEntityList = {closeEntity};
    Frame();
    ASSERT_EQ(PopupComp::popupCounter, 1);

    // Both lists report the click in one frame: still one close.
    popup.entity.GetComponent<PopupComp>().SetCloseButtonClicked(true);
    // A single SetCloseButtonClicked call marks both kinds of button: an event component on the
    // entity, a flag on the ButtonMono.
    EXPECT_TRUE(closeEntity.HasComponent<ClickedComp>());
    EXPECT_TRUE(popup.close->clicked);
    ui().Update();
    // One close takes the count from 1 to 0; handling each list's click separately would give -1.
    EXPECT_EQ(PopupComp::popupCounter, 0);
    // No LateUpdate has run yet, so the entity is destroyed inside Update itself.
    EXPECT_FALSE(popup.entity.IsAlive());
}

TEST_F(PopupTest, HideAnimationDestroysAtTheFirstUpdateThatSeesItsEnd) {
    const Popup popup = MakePopup("Animated", "Hide");
    Frame();
    popup.close->clicked = true;
    ui().Update();
    ui().LateUpdate();
    EXPECT_EQ(PopupComp::popupCounter, 0) << "counted down in the closing frame";
    ASSERT_TRUE(popup.entity.IsAlive());

    Frame();  // the routine's first step plays the hide state and waits
    ASSERT_TRUE(popup.entity.IsAlive());
    int frames = 0;
    // The cap of 20 ends the loop with a failed count below if the popup is not destroyed.
    for (; frames < 20 && popup.entity.IsAlive(); ++frames) {
        host.Step();
        // Read between the engine step and the UI update: this is the time the update will act on,
        // and that update may destroy the popup.
        const float seen = popup.animator->CurrentState(0).normalizedTime;
        ASSERT_TRUE(popup.animator->IsState(0, "Hide"));
        ui().Update();
        ui().LateUpdate();
        // Alive exactly while the time seen is below 1: the update that first sees 1 or more
        // destroys the popup, not the one after.
        EXPECT_EQ(popup.entity.IsAlive(), seen < 1.0f) << "frame " << frames << " at " << seen;
    }
    // Each step adds 0.1 / 0.5 = 0.2 of the hide state, so the loop sees about 0.2, 0.4, 0.6, 0.8
    // and 1.0.
    EXPECT_EQ(frames, 5) << "0.5 s at 0.1 s frames";
}

TEST_F(PopupTest, HideNamingNoStateDestroysInTheSecondUpdate) {
    const Popup popup = MakePopup("Unknown", "NoSuchState");
    Frame();
    popup.close->clicked = true;
    ui().Update();
    ui().LateUpdate();
    Frame();
    EXPECT_TRUE(popup.entity.IsAlive()) << "first routine step: played (nothing) and waited";
    // One further step is enough when the name matches no state, against five for the real hide
    // state in the test above.
    Frame();
    EXPECT_FALSE(popup.entity.IsAlive());
}

TEST_F(PopupTest, ArchetypeMovesLeaveTheCountAndOnlyLeavingStorageCountsDown) {
    const Popup popup = MakePopup("Moved");
    // Adding and removing an unrelated component moves the entity's data between archetypes. If
    // the hooks took such a move for a new or a lost popup, the count and the index would drift.
    popup.entity.AddComponent(TextComp{});
    popup.entity.RemoveComponent<TextComp>();
    EXPECT_EQ(PopupComp::popupCounter, 1);
    EXPECT_EQ(popup.entity.GetComponent<PopupComp>().popupIdx, 0);

    // This counts down at once but leaves the component in place, so the later removal must not
    // count a second time and reach -1.
    popup.entity.GetComponent<PopupComp>().RemoveImmediate();
    EXPECT_EQ(PopupComp::popupCounter, 0);
    popup.entity.RemoveComponent<PopupComp>();
    EXPECT_EQ(PopupComp::popupCounter, 0) << "already taken off by RemoveImmediate";

    // Adding the component in code goes through the assign hook like binding does.
    popup.entity.AddComponent(PopupComp{});
    EXPECT_EQ(PopupComp::popupCounter, 1);
    popup.entity.Destroy();
    EXPECT_EQ(PopupComp::popupCounter, 0);
}

TEST_F(PopupTest, CustomStateIsNeverSwitchedAndTakesNoInput) {
    const Popup popup = MakePopup("Custom", "Hide");
    // 2 is neither the active nor the inactive state, so the top-popup rule has to leave it alone.
    popup.entity.GetComponent<UIStateComp>().state = 2;
    // Switched on by hand so that the check below proves the update turned it off.
    popup.raycaster->SetEnabled(true);
    popup.entity.AddComponent(UIStateChangedComp{});
    ui().Update();
    EXPECT_EQ(State(popup.entity), 2);
    EXPECT_FALSE(popup.raycaster->enabled());
    host.Step();
    EXPECT_TRUE(popup.animator->IsState(0, "Reveal")) << "only the binding's reveal; the state change played nothing";
}

TEST_F(PopupTest, BindingBeforeInitKeepsTheAuthoredOrderAndCount) {
    // Undoes what the constructor's step installed, to reproduce a popup bound before the start-up
    // hooks exist.
    Ecs::ComponentPool<PopupComp>::Assign = nullptr;
    Ecs::ComponentPool<PopupComp>::Reset = nullptr;
    PopupComp::popupCounter = 0;
    Engine::GameObject& object = EntityObject("Early");
    auto* canvas = object.AddComponent<Engine::Canvas>();
    canvas->sortingOrder = 3;
    // With the hooks in place this popup would get order 10 and index 0, so 3 and 7 show that
    // nothing rewrote them.
    object.AddComponent<PopupSerialized>()->component.popupIdx = 7;
    const Entity early = Bind(object);
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_EQ(early.GetComponent<PopupComp>().popupIdx, 7);
    EXPECT_EQ(PopupComp::popupCounter, 0);
}

TEST_F(PopupTest, LeavingALevelWithAPopupOpenDoesNotLeakIntoTheNext) {
    (void)MakePopup("LeftOpen");
    ui().Update();
    ASSERT_EQ(PopupComp::popupCounter, 1);
    // The level's systems and world go without the popup's entity being destroyed.
    systems.reset();
    // The systems were built on a reference to the old world, so they are dropped before this
    // assignment destroys it.
    world = std::make_unique<Ecs::World>(64);
    systems = std::make_unique<Ecs::SystemManager>(*world);

    const Popup next = MakePopup("NextLevel");
    // A count of 1 carried over from the first level would give order 11 and index 1 here.
    EXPECT_EQ(next.canvas->sortingOrder, 10);
    EXPECT_EQ(next.entity.GetComponent<PopupComp>().popupIdx, 0);
    Frame();
    EXPECT_EQ(State(next.entity), UIStateComp::ACTIVE_STATE);
}

TEST_F(PopupTest, ImageStateWithoutColourFailsAfterTheSpriteIsSet) {
    Engine::GameObject& object = EntityObject("Image");
    auto* image = object.AddComponent<Engine::Image>();
    object.AddComponent<UIStateSerialized>()->component.state = 2;
    object.AddComponent<ImageSerialized>();
    auto& swapper = object.AddComponent<ImageSpriteSwapperSerialized>()->component;
    swapper.sprites = {"a.png", "b.png", "c.png"};
    // The state is the index into both lists: state 2 finds the third sprite but has no third
    // colour.
    swapper.colors = {Engine::Color::white, Engine::Color::blue};
    const Entity e = Bind(object);
    e.AddComponent(UIStateChangedComp{});
    // Calls the one handler directly, so the exception can come from no other step of the update.
    EXPECT_THROW(ui().HandleUIStateChanges(), std::out_of_range);
    // The sprite is assigned before the colour lookup throws, so the element is left half changed.
    EXPECT_EQ(image->sprite, "c.png");
}

}  // namespace
