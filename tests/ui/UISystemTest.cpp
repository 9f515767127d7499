// The UI root: state names, when a state change shows, delayed showing, spawner buttons and event lifetime.

#include <gtest/gtest.h>

#include <string>

#include "UITestSupport.h"
#include "bridge/GameObjectEntityComp.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "ui/ButtonComponents.h"
#include "ui/ButtonSerialized.h"
#include "ui/CurrencyComponents.h"
#include "ui/CurrencySerialized.h"
#include "ui/ImageComponents.h"
#include "ui/ImageSerialized.h"
#include "ui/UIRootComponents.h"
#include "ui/UIRootSerialized.h"
#include "ui/UIState.h"
#include "ui/UISystem.h"

namespace {

using namespace Tavro;
using namespace Tavro::UI;
using Ecs::Entity;

// Runs the UI root's Update and LateUpdate by hand and checks how one-frame marker components
// carry state changes and clicks. A test adds a marker directly, through UIState or by a click;
// Update shows its effect on images, objects or spawned entities, and LateUpdate strips it, so a
// marker added between the two is lost. A state is a number, 0 for active, 1 for inactive and
// others for custom states, and it doubles as the index into an image's sprites.
TEST(UIStateCompTest, ToStringNamesTheTwoStatesAndNumbersTheRest) {
    const std::pair<int, std::string> cases[] = {{0, "Active"}, {1, "Inactive"}, {3, "Unknown 3"}, {-1, "Unknown -1"}};
    // The empty braces initialise the component's base class. The parentheses around the
    // expression keep its commas from splitting the macro's arguments.
    for (const auto& [state, text] : cases) EXPECT_EQ((UIStateComp{{}, state}).ToString(), text);
}

class UISystemTest : public UITest::UIFixture {
protected:
    // Points to the image of the element made last by MakeSwappingImage, and is null before that.
    Engine::Image* image = nullptr;

    // An element whose image shows "on.png" when Active and "off.png" when Inactive.
    Entity MakeSwappingImage(int state) {
        Engine::GameObject& object = EntityObject("Swapper");
        image = object.AddComponent<Engine::Image>();
        object.AddComponent<UIStateSerialized>()->component.state = state;
        object.AddComponent<ImageSerialized>();
        // The order matters: index 0 is shown for the active state and index 1 for the inactive
        // one.
        object.AddComponent<ImageSpriteSwapperSerialized>()->component.sprites = {"on.png", "off.png"};
        return Bind(object);
    }
    UISystem& ui() { return systems.Get<UISystem>(); }
};

TEST_F(UISystemTest, StateSetBeforeUpdateShowsThatFrameAndAfterItOnlyWithALaterMarker) {
    const Entity element = MakeSwappingImage(UIStateComp::ACTIVE_STATE);

    UIState::Deactivate(element);
    ui().Update();
    EXPECT_EQ(image->sprite, "off.png");

    UIState::Activate(element);  // after the root's update: the handlers have run for this frame
    // Strips the marker that Activate left, before a handler has seen it.
    ui().LateUpdate();
    EXPECT_EQ(image->sprite, "off.png");
    ui().Update();
    EXPECT_EQ(image->sprite, "off.png") << "the marker did not survive the late step";
    // The state itself was changed, so the data says active while the image still shows the
    // inactive sprite.
    EXPECT_EQ(element.GetComponent<UIStateComp>().state, UIStateComp::ACTIVE_STATE);

    // Adds the marker again without touching the state, which is enough for the image to catch up.
    UIState::TriggerStateUpdate(element);
    ui().Update();
    EXPECT_EQ(image->sprite, "on.png");
}

TEST_F(UISystemTest, ImageOfAStateWithoutSpriteFailsAndColoursAreOptional) {
    const Entity element = MakeSwappingImage(UIStateComp::INACTIVE_STATE);
    // Red is in neither colour list used here, so finding it afterwards proves that nothing wrote
    // the colour.
    image->color = Engine::Color::red;
    UIState::TriggerStateUpdate(element);
    ui().Update();
    EXPECT_EQ(image->sprite, "off.png");
    EXPECT_EQ(image->color, Engine::Color::red) << "no colours authored: the colour stays";

    element.GetComponent<ImageSpriteSwapperComp>().colors = {Engine::Color::white, Engine::Color::blue};
    // Both lists have two entries, so index 2 is past the end and the lookup throws out of Update.
    element.GetComponent<UIStateComp>().state = 2;
    UIState::TriggerStateUpdate(element);
    EXPECT_THROW(ui().Update(), std::out_of_range);
}

TEST_F(UISystemTest, ObjectPairShowsTheActiveOrInactiveObjectAndNeitherInACustomState) {
    Engine::GameObject& object = EntityObject("Pair");
    Engine::GameObject* on = Engine::GameObject::Create("On");
    Engine::GameObject* off = Engine::GameObject::Create("Off");
    object.AddComponent<UIStateSerialized>();
    auto* pair = object.AddComponent<GameObjectActiveToggleSerialized>();
    pair->component.active = on;
    pair->component.inactive = off;
    const Entity element = Bind(object);
    struct Case {
        int state;
        bool onShown;
        bool offShown;
    };
    // The order makes each case change something: the last one starts with the active object shown
    // and has to hide it without showing the other.
    for (const Case c : {Case{1, false, true}, Case{0, true, false}, Case{2, false, false}}) {
        element.GetComponent<UIStateComp>().state = c.state;
        UIState::TriggerStateUpdate(element);
        ui().Update();
        // Ends the frame, so that the next case starts without a marker left over from this one.
        ui().LateUpdate();
        EXPECT_EQ(on->activeSelf(), c.onShown) << c.state;
        EXPECT_EQ(off->activeSelf(), c.offShown) << c.state;
    }
}

TEST_F(UISystemTest, NoOneFrameEventSurvivesTheLateStep) {
    const Entity a = world->CreateEntity();
    const Entity b = world->CreateEntity();
    // The two entities carry different sets of events, so the clean-up has to find each kind in
    // more than one combination.
    a.AddComponent(UIStateChangedComp{});
    a.AddComponent(ClickedComp{{}, a});
    b.AddComponent(ToggleChangedComp{});
    b.AddComponent(ClickedComp{{}, a});
    ui().LateUpdate();
    for (const Entity e : {a, b}) {
        EXPECT_FALSE(e.HasComponent<UIStateChangedComp>());
        EXPECT_FALSE(e.HasComponent<ClickedComp>());
        EXPECT_FALSE(e.HasComponent<ToggleChangedComp>());
    }
}

TEST_F(UISystemTest, ShowLaterShowsInTheUpdateAfterTheDurationWasReached) {
    host.Step();  // the frame time is the host's 1/64 s from here on
    struct Case {
        float duration;
        int hiddenUpdates;
    };
    // With 2/64 the first update reaches 1/64 and the second 2/64, both still hidden, and the
    // third shows the object. A zero duration has been reached from the start, so the first update
    // shows it. Multiples of 1/64 are exact in a float, so rounding cannot shift the frame.
    for (const Case c : {Case{0.0f, 0}, Case{2.0f / 64.0f, 2}}) {
        Engine::GameObject& holder = EntityObject("Holder");
        Engine::GameObject* shown = Engine::GameObject::Create("Shown");
        auto* later = holder.AddComponent<ShowLaterSerialized>();
        later->component.timer.duration = c.duration;
        later->component.gameObjects = {shown};
        const Entity entity = Bind(holder);
        EXPECT_FALSE(shown->activeSelf()) << "hidden at binding";
        for (int i = 0; i < c.hiddenUpdates; ++i) {
            // No host step is needed in between: each update adds the same 1/64 s frame time to
            // the timer.
            ui().Update();
            EXPECT_FALSE(shown->activeSelf()) << c.duration << " update " << i;
        }
        ui().Update();
        EXPECT_TRUE(shown->activeSelf()) << c.duration;
        // The component goes once its work is done, so a later update cannot show the objects
        // again.
        EXPECT_FALSE(entity.HasComponent<ShowLaterComp>());
    }
}

TEST_F(UISystemTest, SpawnerButtonMakesOneEntityPerClickedFrame) {
    Engine::GameObject& button = EntityObject("Spawner");
    button.AddComponent<SpawnerButtonSerialized>()->component.entityPrefab = Engine::Resources::Load("Particle");
    const Entity spawner = Bind(button);
    auto particles = [&] {
        int n = 0;
        // Counts the entities bound to an object, less the button itself, which is bound too.
        systems.Get<UISystem>().Q().Include<EcsOrvex::GameObjectEntityComp>().For([&](Entity e) { n += e != spawner; });
        return n;
    };
    spawner.AddComponent(ClickedComp{{}, spawner});
    spawner.AddComponent(ClickedComp{{}, spawner});  // a second click in the frame overwrites the event
    ui().Update();
    // Takes the click away; without this the next update would spawn a second particle from the
    // same event.
    ui().LateUpdate();
    EXPECT_EQ(particles(), 1);
    ui().Update();
    EXPECT_EQ(particles(), 1) << "no click, no spawn";
    spawner.AddComponent(ClickedComp{{}, spawner});
    ui().Update();
    EXPECT_EQ(particles(), 2);
}

}  // namespace

namespace {

TEST_F(UISystemTest, AuthoredTemplateBindsItsTimersRangesListsAndAmounts) {
    // Copies the template and binds the copy in one call, so the components can be read without an
    // update in between.
    const Entity panel = EcsOrvex::GameObjectEntityCreation::Instantiate(*world, Engine::Resources::Load("AuthoredUI"));
    ASSERT_TRUE(panel.IsAlive());
    const auto& later = panel.GetComponent<ShowLaterComp>();
    EXPECT_EQ(later.timer.duration, 0.5f);
    // An assertion rather than an expectation, because the next lines index the list.
    ASSERT_EQ(later.gameObjects.size(), 1u);
    EXPECT_EQ(later.gameObjects[0]->name, "Badge");
    EXPECT_FALSE(later.gameObjects[0]->activeSelf()) << "the copy's badge, hidden at binding";

    const auto& spawner = panel.GetComponent<CurrencySpawnerComp>();
    EXPECT_EQ(spawner.movementDuration.minInclusive, 0.25f);
    EXPECT_EQ(spawner.movementDuration.maxInclusive, 0.75f);
    // The reference follows the copy: it names the new panel's entity and not something in the
    // template.
    EXPECT_EQ(spawner.currencyDataEntity, panel);
    // The amount is far larger than 64 bits can hold, so it is compared as text and would show
    // lost digits.
    EXPECT_EQ(panel.GetComponent<CurrencyDataComp>().DisplayValue().get_str(), "1000000000000000000000000000020");

    ASSERT_EQ(panel.GetComponent<ButtonComp>().buttons.size(), 1u);
    // The click reaches the entity at once, with no update in between.
    EXPECT_TRUE(panel.GetComponent<ButtonComp>().buttons[0]->Click());
    EXPECT_TRUE(panel.HasComponent<ClickedComp>()) << "the copy's own button reports to the copy's entity";
}

}  // namespace
