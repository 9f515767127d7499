// Buttons: clicks as entity events, toggles, the selection rule and ButtonMono's one-frame flag.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "UITestSupport.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneComponent.h"
#include "engine/ui/Button.h"
#include "ui/ButtonComponents.h"
#include "ui/ButtonMono.h"
#include "ui/ButtonSerialized.h"
#include "ui/SelectionGroupSystem.h"
#include "ui/UIRootComponents.h"
#include "ui/UIRootSerialized.h"

namespace {

using namespace Tavro;
using namespace Tavro::UI;
using Ecs::Entity;

class ButtonTest : public UITest::UIFixture {};

TEST_F(ButtonTest, ClickReachesTheButtonAndItsLivingReceiversWithTheButtonsEntity) {
    Engine::GameObject& buttonObject = EntityObject("Button");
    Engine::GameObject& first = EntityObject("First");
    Engine::GameObject& second = EntityObject("Second");
    auto* engineButton = buttonObject.AddComponent<Engine::Button>();
    auto* authoring = buttonObject.AddComponent<ButtonSerialized>();
    authoring->component.buttons = {engineButton};
    authoring->additionalEventReceivers = {first.GetComponent<EcsOrvex::GameObjectEntity>(),
                                           second.GetComponent<EcsOrvex::GameObjectEntity>()};
    const Entity button = Bind(buttonObject);
    const Entity living = EntityOf(second);
    // One receiver dies before the click; its dead entry must not stop delivery to the receiver
    // listed after it.
    EntityOf(first).Destroy();

    ASSERT_TRUE(engineButton->Click());
    for (const Entity receiver : {button, living}) {
        ASSERT_TRUE(receiver.HasComponent<ClickedComp>());
        EXPECT_EQ(receiver.GetComponent<ClickedComp>().buttonEntity, button);
    }

    // Without the button's own entity nobody hears the click, living receivers included.
    living.RemoveComponent<ClickedComp>();
    button.Destroy();
    EXPECT_TRUE(engineButton->Click());
    // The earlier mark was removed by hand, since no system runs here to clear it, so a mark found
    // now could come only from the second click.
    EXPECT_FALSE(living.HasComponent<ClickedComp>());
}

TEST_F(ButtonTest, ToggleFlipsWhileItsEntityCarriesTheToggle) {
    Engine::GameObject& object = EntityObject("Toggle");
    auto* engineButton = object.AddComponent<Engine::Button>();
    object.AddComponent<ToggleButtonSerialized>()->component.buttons = {engineButton};
    const Entity toggle = Bind(object);

    engineButton->Click();
    EXPECT_TRUE(toggle.GetComponent<ToggleButtonComp>().isOn);
    EXPECT_TRUE(toggle.HasComponent<ToggleChangedComp>());

    // The marker goes first, so that a new one would show, and then the toggle itself while the
    // entity stays alive. The second click has to find no toggle and do nothing.
    toggle.RemoveComponent<ToggleChangedComp>();
    toggle.RemoveComponent<ToggleButtonComp>();
    engineButton->Click();
    EXPECT_FALSE(toggle.HasComponent<ToggleChangedComp>());
}

// Validation reads the authored fields, so a default-constructed component is enough, with no
// scene or entity.
TEST(ButtonSerializedTest, ValidationAsksForAButton) {
    ButtonSerialized authoring;
    EXPECT_EQ(authoring.CH_Validate(), std::optional<std::string>("No button assigned"));
}

// Three members with given states, the clicked ones, disableDeselection; expected states and markers.
struct SelectionCase {
    const char* name;
    // State 0 means selected and 1 not selected; the rule also has to cope with other values such
    // as 2 and 3.
    std::vector<int> states;
    // Indices into states, in the order the clicks are added.
    std::vector<int> clicked;
    bool disableDeselection;
    std::vector<int> expected;
    // True where UIStateChangedComp is expected, which in the table is exactly where expected
    // differs from states.
    std::vector<bool> marked;
};

class SelectionGroupTest : public UITest::UIFixture, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionGroupTest, AppliesTheRule) {
    const SelectionCase& c = GetParam();
    std::vector<Engine::GameObject*> memberObjects;
    std::vector<Engine::Ref<EcsOrvex::GameObjectEntity>> memberRefs;
    for (int state : c.states) {
        Engine::GameObject& member = EntityObject("Member");
        member.AddComponent<UIStateSerialized>()->component.state = state;
        memberObjects.push_back(&member);
        memberRefs.push_back(member.GetComponent<EcsOrvex::GameObjectEntity>());
    }
    Engine::GameObject& groupObject = EntityObject("Group");
    auto* group = groupObject.AddComponent<SelectionGroupSerialized>();
    group->component.disableDeselection = c.disableDeselection;
    group->buttons = memberRefs;
    (void)Bind(groupObject);

    for (int i : c.clicked) EntityOf(*memberObjects[i]).AddComponent(ClickedComp{});
    systems.Get<SelectionGroupSystem>().Update();
    for (std::size_t j = 0; j < memberObjects.size(); ++j) {
        const Entity member = EntityOf(*memberObjects[j]);
        EXPECT_EQ(member.GetComponent<UIStateComp>().state, c.expected[j]) << c.name << " member " << j;
        EXPECT_EQ(member.HasComponent<UIStateChangedComp>(), c.marked[j]) << c.name << " member " << j;
    }
}

// In "switch" member 2 is clicked: it goes from 1 to 0, member 1 from 0 to 1, and member 0 is
// already 1 and gets no marker. In "first click wins" the clicks are added to 2 and then 0, yet 0
// is chosen, so member order decides. In "custom states" the clicked 3 becomes 0 and the unclicked
// 2 becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Rule, SelectionGroupTest,
    ::testing::Values(
        SelectionCase{"switch", {1, 0, 1}, {2}, false, {1, 1, 0}, {false, true, true}},
        SelectionCase{"deselect", {1, 0, 1}, {1}, false, {1, 1, 1}, {false, true, false}},
        SelectionCase{"keep", {1, 0, 1}, {1}, true, {1, 0, 1}, {false, false, false}},
        SelectionCase{"first click wins", {1, 1, 1}, {2, 0}, false, {0, 1, 1}, {true, false, false}},
        SelectionCase{"custom states", {2, 3, 1}, {1}, false, {1, 0, 1}, {true, true, false}},
        SelectionCase{"no click", {0, 1, 2}, {}, false, {0, 1, 2}, {false, false, false}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameterised test's name,
        // so spaces are replaced.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// Reads a ButtonMono's flag in its own frame and late steps (order 0, like the level loop).
class ClickProbe : public Engine::SceneComponent {
public:
    Engine::Ref<ButtonMono> mono;
    std::vector<bool> seenInUpdate;
    std::vector<bool> seenInLateUpdate;
    void Update() override { seenInUpdate.push_back(mono->clicked); }
    void LateUpdate() override { seenInLateUpdate.push_back(mono->clicked); }
};

}  // namespace

ENGINE_COMPONENT(ClickProbe, "UiTestClickProbe");

namespace {

TEST_F(ButtonTest, ButtonMonoFlagLastsUntilTheLateStepsOfTheClicksFrame) {
    Engine::GameObject* object = Engine::GameObject::Create("Buttons");
    auto* engineButton = object->AddComponent<Engine::Button>();
    // The object stays inactive while buttons and mono are assigned, so activation finds both
    // filled in.
    object->SetActive(false);
    auto* mono = object->AddComponent<ButtonMono>();
    mono->buttons = {engineButton};
    auto* probe = object->AddComponent<ClickProbe>();
    probe->mono = mono;
    object->SetActive(true);
    host.Step();  // starts the components

    engineButton->Click();
    engineButton->Click();
    // Two clicks before one step still give a flag for one frame: the probe reads true in both its
    // update and late update, and the flag is down once the step returns. The three recorded
    // entries are the starting step, this one and the quiet one after it.
    host.Step();
    EXPECT_FALSE(mono->clicked);
    host.Step();
    EXPECT_EQ(probe->seenInUpdate, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(probe->seenInLateUpdate, (std::vector<bool>{false, true, false}));

    // Switching input off drops a click that is still waiting and disables the engine buttons,
    // without a step in between.
    engineButton->Click();
    mono->SetInputActive(false);
    EXPECT_FALSE(mono->clicked);
    EXPECT_FALSE(engineButton->Click()) << "disabled buttons do not click";
}

}  // namespace
