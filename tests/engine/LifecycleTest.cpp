// Call rules of scene components: execution order, the frame's phases, activation and enabling, lookups.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Lifetime.h"
#include "engine/Player.h"
#include "engine/Time.h"

using namespace Engine;
using namespace EngineTest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The last argument is the execution order, and lower numbers run first: EarlyRecorder at -1000,
// Recorder at 0, LateRecorder at 1000. The call orders expected below rest on these three values.
ENGINE_COMPONENT(EngineTest::Recorder, "Recorder", 0);
ENGINE_COMPONENT(EngineTest::EarlyRecorder, "EarlyRecorder", -1000);
ENGINE_COMPONENT(EngineTest::LateRecorder, "LateRecorder", 1000);

namespace {

// Has no behaviour of its own; the Single flag in its registration is what the tests use.
class SingleThing : public SceneComponent {};
ENGINE_COMPONENT(SingleThing, "SingleThing", 0, ComponentFlags::Single);

// The journal is shared by all tests, so each one starts by emptying it. The host is a member and
// is therefore built before SetUp runs, which means that entries made during its construction are
// dropped too.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Testing::Host host{TestHostOptions()};
};

// On an active object AddComponent has already woken the component before the label is set. Tests
// that need the label in Awake therefore deactivate the object first or give object and label the
// same name.
template <class T>
T* AddLabelled(GameObject* object, const std::string& label) {
    T* component = object->AddComponent<T>();
    component->label = label;
    return component;
}

TEST_F(LifecycleTest, EveryCallFollowsExecutionOrderThenHierarchyOrder) {
    GameObject* root = GameObject::Create("root");
    // With the root inactive, all six components can be added without waking. The single
    // SetActive(true) later wakes them together, which is what makes their order observable.
    root->SetActive(false);
    // Hierarchy order: root, a, b; the classes' orders cut across it.
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    AddLabelled<LateRecorder>(root, "late1");
    AddLabelled<Recorder>(root, "mid1");
    AddLabelled<EarlyRecorder>(a, "early1");
    AddLabelled<LateRecorder>(a, "late2");
    AddLabelled<Recorder>(b, "mid2");
    AddLabelled<EarlyRecorder>(b, "early2");
    EXPECT_TRUE(Journal().empty()) << "nothing wakes on an inactive object";

    root->SetActive(true);
    // Class order decides first, hierarchy order breaks ties. Order -1000 has early1 on a and
    // early2 on b; order 0 has mid1 on root and mid2 on b; order 1000 has late1 on root and late2
    // on a.
    const std::vector<std::string> order{"early1", "early2", "mid1", "mid2", "late1", "late2"};
    // Builds the expected list for one kind of call, such as "early1.Awake", "early2.Awake" and so
    // on.
    auto with = [&](const std::string& call) {
        std::vector<std::string> expected;
        for (const std::string& label : order) expected.push_back(label + "." + call);
        return expected;
    };
    EXPECT_THAT(Calls("Awake"), ElementsAreArray(with("Awake")));
    host.Step();
    EXPECT_THAT(Calls("Start"), ElementsAreArray(with("Start")));
    EXPECT_THAT(Calls("Update"), ElementsAreArray(with("Update")));
    EXPECT_THAT(Calls("LateUpdate"), ElementsAreArray(with("LateUpdate")));
    // FixedUpdate needs a second frame, because the fixed steps of the first one come before
    // Start. One entry per component is then expected.
    host.Step();
    EXPECT_THAT(Calls("FixedUpdate"), ElementsAreArray(with("FixedUpdate")));
}

// Frame 1 runs a, b. After b becomes the first sibling, frame 2 runs b, a. By hierarchy alone c
// would follow its parent b, but its order of -1000 puts it in front, so frames 3 and 4 both run
// c, b, a. That makes 2 + 2 + 3 + 3 = 10 entries.
TEST_F(LifecycleTest, CallOrderFollowsHierarchyChanges) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    AddLabelled<Recorder>(a, "a");
    AddLabelled<Recorder>(b, "b");
    host.Step();
    b->transform()->SetAsFirstSibling();
    host.Step();
    GameObject* c = GameObject::Create("c");
    c->transform()->SetParent(b->transform());
    AddLabelled<EarlyRecorder>(c, "c");
    host.Step(2);
    EXPECT_THAT(Calls("Update"), ElementsAre("a.Update", "b.Update", "b.Update", "a.Update", "c.Update",
                                             "b.Update", "a.Update", "c.Update", "b.Update", "a.Update"));
}

// Adds a recorder to `target` during its own Update of frame `when`.
class Adder : public SceneComponent {
public:
    // Both fields are set or left at their defaults before the first frame; with when = 1 the
    // recorder is added in the first Step.
    GameObject* target = nullptr;
    std::int64_t when = 1;
    void Update() override {
        if (Time::FrameCount() == when) AddLabelled<Recorder>(target, "added");
    }
};

// AddComponent wakes and enables at once, even in the middle of a frame, but Start waits for the
// next frame. Without that wait, the new component would receive Update in the frame that created
// it.
TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsInTheNextFrame) {
    GameObject::Create("holder")->AddComponent<Adder>()->target = GameObject::Create("added");
    host.Step();
    EXPECT_THAT(Journal(), ElementsAre("added.Awake", "added.OnEnable")) << "woken inside AddComponent";
    Journal().clear();
    host.Step();
    EXPECT_THAT(Journal(), ElementsAre("added.Start", "added.Update", "added.LateUpdate"))
        << "the fixed steps come before Start, so the first FixedUpdate waits one more frame";
}

// Writes every phase of a frame it can see.
class PhaseWatcher : public Recorder {
public:
    // Start and Update replace those of Recorder, so they must write their own entries with Note.
    // The other calls are recorded by the inherited versions.
    void Start() override {
        Note("Start");
        StartCoroutine(Resume());
    }
    void Update() override {
        Note("Update");
        // Destroy takes effect only at the end of the frame: the object still gets its coroutine
        // step and LateUpdate, and then OnDisable and OnDestroy after the Gui hook.
        if (Time::FrameCount() == 2) Destroy(gameObject());
    }
    // Yields before the first note, so the advance made inside StartCoroutine writes nothing and
    // each later one writes one entry. The loop has no exit and ends only with the object.
    Enumerator Resume() {
        for (;;) {
            co_yield nullptr;
            Note("Coroutine");
        }
    }
};

TEST_F(LifecycleTest, FramePhasesRunInOrder) {
    // Each hook keeps its own std::string copy of the name, so it does not depend on the loop
    // variables when it runs in a later frame.
    for (auto [phase, name] : {std::pair{FramePhase::UIEvents, "UIEvents"}, {FramePhase::Animators, "Animators"},
                               {FramePhase::Layout, "Layout"}, {FramePhase::Render, "Render"},
                               {FramePhase::Gui, "Gui"}})
        Player::AddPhaseHook(phase, 0, [name = std::string(name)] { Journal().push_back("hook." + name); });
    GameObject::Create("w")->AddComponent<PhaseWatcher>();
    // Removes what Awake and OnEnable wrote inside AddComponent, so the expected list begins with
    // frame 1.
    Journal().clear();
    host.Step(2);
    EXPECT_THAT(Journal(), ElementsAre(
        // frame 1: the coroutine's first advance runs inside Start and stops at its first yield
        "hook.UIEvents", "w.Start", "w.Update", "hook.Animators", "w.LateUpdate", "hook.Layout",
        "hook.Render", "hook.Gui",
        // frame 2: fixed steps before Update, coroutines after it, destruction at the very end
        "hook.UIEvents", "w.FixedUpdate", "w.Update", "w.Coroutine", "hook.Animators", "w.LateUpdate",
        "hook.Layout", "hook.Render", "hook.Gui", "w.OnDisable", "w.OnDestroy"));
}

// Throws on each Update, so the number of logged lines tells how many times it was called.
class Thrower : public SceneComponent {
public:
    void Update() override { throw std::runtime_error("boom in Update"); }
};

TEST_F(LifecycleTest, AThrowingCallIsLoggedAndTheFrameGoesOn) {
    GameObject* object = GameObject::Create("o");
    object->AddComponent<Thrower>();
    // Added after the thrower with the same execution order, so its Update comes later in the
    // frame. It would be missed if the exception ended the phase.
    AddLabelled<Recorder>(object, "after");
    host.Step(2);
    EXPECT_EQ(Calls("Update").size(), 2u);
    auto lines = host.LogLinesContaining("boom in Update", LogType::Exception);
    // Two lines for two frames show that a throwing component is neither removed nor disabled.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("runtime_error"));
}

TEST_F(LifecycleTest, ActivationAndEnablingPairTheirCalls) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    child->SetActive(false);
    Recorder* recorder = AddLabelled<Recorder>(child, "r");
    EXPECT_TRUE(Journal().empty());

    child->SetActive(true);   // first activation wakes
    parent->SetActive(false);  // deactivation through an ancestor
    // The child's own flag is still on; only the inactive parent makes it inactive in the
    // hierarchy.
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);   // no second Awake
    recorder->SetEnabled(false);
    recorder->SetEnabled(false);  // no change, no call
    host.Step();                  // disabled: no Start, no Update
    recorder->SetEnabled(true);
    host.Step();
    // Activating the child gives Awake and OnEnable, the parent's off and on give OnDisable and
    // OnEnable, and the two SetEnabled(false) calls give a single OnDisable. Re-enabling adds
    // OnEnable, and the last Step adds Start, Update and LateUpdate. There is no FixedUpdate,
    // since the component starts after that frame's fixed steps.
    std::vector<std::string> expected{"r.Awake",   "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.OnDisable",
                                      "r.OnEnable", "r.Start",    "r.Update",    "r.LateUpdate"};
    EXPECT_EQ(Journal(), expected);
}

// Awake depends on the object being active, while OnEnable, Start and the frame calls also need
// the component to be enabled. Disabling it before the activation writes nothing, because it was
// never enabled in the journal's sense.
TEST_F(LifecycleTest, DisabledComponentWakesButNeverStarts) {
    GameObject* object = GameObject::Create("o");
    object->SetActive(false);
    Recorder* recorder = AddLabelled<Recorder>(object, "r");
    recorder->SetEnabled(false);
    object->SetActive(true);
    host.Step(2);
    EXPECT_THAT(Journal(), ElementsAre("r.Awake"));
}

TEST_F(LifecycleTest, SingleClassesAreAddedOnce) {
    GameObject* object = GameObject::Create("o");
    SingleThing* first = object->AddComponent<SingleThing>();
    // A repeated request returns the existing component, neither null nor an exception.
    EXPECT_EQ(object->AddComponent<SingleThing>(), first);
    EXPECT_NE(object->AddComponent<Recorder>(), object->AddComponent<Recorder>()) << "ordinary classes repeat";
    EXPECT_EQ(object->GetComponents<SingleThing>().size(), 1u);
}

// Sibling order puts hidden before shown, so it is clear whether a search skipped the inactive
// object or simply met the other one first.
TEST_F(LifecycleTest, LookupsWalkTheHierarchyInPreOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* hidden = GameObject::Create("hidden");
    GameObject* shown = GameObject::Create("shown");
    hidden->transform()->SetParent(root->transform());
    shown->transform()->SetParent(root->transform());
    hidden->SetActive(false);
    Recorder* inHidden = AddLabelled<Recorder>(hidden, "inHidden");
    Recorder* inShown = AddLabelled<Recorder>(shown, "inShown");
    EarlyRecorder* early = AddLabelled<EarlyRecorder>(shown, "early");
    early->SetEnabled(false);

    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), inShown);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), inHidden);
    // Searching for Recorder also finds the derived EarlyRecorder. Within one object the order is
    // that of adding: early comes last although its execution order is -1000.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{inHidden, inShown, early}));
    EXPECT_EQ(shown->GetComponents<Recorder>(), (std::vector<Recorder*>{inShown, early})) << "disabled ones too";
    // The upward search starts at the object itself and not at its parent.
    EXPECT_EQ(shown->GetComponentInParent<Transform>(), shown->transform());
    EXPECT_EQ(hidden->GetComponentInParent<SingleThing>(), nullptr);
    // The global searches skip inactive objects but not disabled components: early is disabled and
    // is still found, and the total of two is inShown plus early.
    EXPECT_EQ(FindFirst<Recorder>(), inShown) << "the first one on an active object";
    EXPECT_EQ(FindFirst<EarlyRecorder>(), early);
    EXPECT_EQ(FindAll<Recorder>().size(), 2u);
}

struct FixedCase {
    float dt;
    std::vector<int> stepsPerFrame;  // from the second frame on (the first one only starts the component)
};

// At 0.05 s the first frame makes 2 steps and leaves 0.01, so the next has 0.06 and makes 3, then
// 2 again. At 0.01 s each second frame makes one step. At 1 s a frame adds 0.3333: 16 steps leave
// 0.0133, then 0.3467 gives 17, 0.34 gives 17 with nothing left, and 16 follows.
TEST(FixedStepTest, AccumulatorCountsWholeStepsAndCapsCatchUp) {
    // 0.02 s steps; the remainder carries over; a 1 s frame catches up only 1/3 s.
    for (const FixedCase& c : {FixedCase{0.05f, {3, 2, 3, 2}}, FixedCase{0.01f, {1, 0, 1, 0}},
                               FixedCase{1.0f, {17, 17, 16}}}) {
        auto options = TestHostOptions();
        // With -1 the number of steps is not fixed but follows from dt.
        options.fixedStepsPerFrame = -1;
        options.dt = c.dt;
        // A new host for each case starts with nothing accumulated; a remainder from the previous
        // case would shift the counts.
        Testing::Host host(options);
        GameObject::Create("f")->AddComponent<Recorder>();
        // The steps of this frame run before Start and are not counted, but their remainder
        // carries into the first counted frame.
        host.Step();
        std::vector<int> counted;
        for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
            Journal().clear();
            host.Step();
            counted.push_back(static_cast<int>(Calls("FixedUpdate").size()));
        }
        EXPECT_EQ(counted, c.stepsPerFrame) << "dt " << c.dt;
    }
}

}  // namespace

namespace {

// Exists only to be refused under a name that is already taken.
class NameClash : public SceneComponent {};

TEST(ComponentRegistryTest, NamesAreUniqueAndLookupsFindRegisteredClasses) {
    const ComponentClass* recorder = ComponentRegistry::FindByName("Recorder");
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->type, std::type_index(typeid(Recorder)));
    EXPECT_EQ(ComponentRegistry::FindByName("EarlyRecorder")->executionOrder, -1000);
    EXPECT_THROW(ComponentRegistry::RegisterClass<NameClash>("Recorder", 0, ComponentFlags::None),
                 std::invalid_argument);
    // Comparing pointers shows that the first entry was neither replaced nor moved by the failed
    // registration.
    EXPECT_EQ(ComponentRegistry::FindByName("Recorder"), recorder) << "the clash changed nothing";
}

}  // namespace
