// Scene and template files, Resources, Instantiate and the scene manager.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Instantiate.h"
#include "engine/Layers.h"
#include "engine/Lifetime.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/StartupHooks.h"
#include "engine/Time.h"

using namespace Engine;
using namespace EngineTest;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Carries one field for each kind of value the loader and Instantiate must handle: references to
// an object, a component and a transform, plain values, and lists of both.
class Linker : public SceneComponent {
public:
    Ref<GameObject> other;
    Ref<Linker> otherLinker;
    Ref<Transform> root;
    int count = 0;
    std::string note;
    std::vector<float> speeds;
    std::vector<Ref<GameObject>> others;
    // These names are the keys used in the scene files, and they also appear in the loader's error
    // messages, such as field 'count'.
    ENGINE_REFLECT(Linker, other, otherLinker, root, count, note, speeds, others)
};
// Registers the class under the name that files use for it, so a scene can create the component
// from text.
ENGINE_COMPONENT(Linker, "Linker", 0);

// Writes where its object stands when it wakes.
class PoseProbe : public SceneComponent {
public:
    // Reads the world position inside Awake, which shows whether a copy was placed before or after
    // waking. std::to_string prints six decimals, so x = 4 is noted as 4.000000.
    void Awake() override { Journal().push_back("awake at x=" + std::to_string(transform()->position().x)); }
};
ENGINE_COMPONENT(PoseProbe, "PoseProbe", 0);

// Asks for a scene load from its Update in frame 2.
class Switcher : public Recorder {
public:
    // The note is written before the request, so the journal shows that this Update ran in full
    // and that the switch came later.
    void Update() override {
        Note("Update");
        if (Time::FrameCount() == 2) SceneManager::LoadScene("Second");
    }
};

// A static inside a function is built on first use, so the journal is ready however early a
// start-up hook writes to it.
std::vector<std::string>& StartupJournal() {
    static std::vector<std::string> lines;
    return lines;
}
// Notes the stage with the number of Recorder components and Awake calls so far, which places the
// stage before or after the first scene's loading.
void NoteStage(const char* stage) {
    StartupJournal().push_back(std::string(stage) + " objects=" + std::to_string(FindAll<Recorder>().size()) +
                               " awake=" + std::to_string(Calls("Awake").size()));
}
// The four hooks are deliberately declared out of order. The stage decides first and the number
// second, so the run order is earliest a (-5), earliest b (5), before, after.
ENGINE_STARTUP_HOOK(StartupStage::AfterFirstScene, 0, [] { NoteStage("after"); });
ENGINE_STARTUP_HOOK(StartupStage::Earliest, 5, [] { NoteStage("earliest b"); });
ENGINE_STARTUP_HOOK(StartupStage::BeforeFirstScene, 0, [] { NoteStage("before"); });
ENGINE_STARTUP_HOOK(StartupStage::Earliest, -5, [] { NoteStage("earliest a"); });

// Boots a host on the test assets for each test. The journals are global, so they have to be
// emptied before anything in the new host writes to them.
class SceneTest : public ::testing::Test {
protected:
    // Cleared before the host boots: the earliest start-up stage runs inside its constructor.
    struct ClearJournals {
        ClearJournals() {
            Journal().clear();
            StartupJournal().clear();
        }
    } clearJournals;
    // Must stay below clearJournals: members are constructed in the order of declaration, and the
    // other way round would wipe the lines written during boot.
    Testing::Host host{TestHostOptions()};

    // Returns the first component of type T whose object has the given name, or null when there is
    // none, so callers check the result before using it.
    template <class T>
    static T* On(std::string_view name) {
        for (T* found : FindAll<T>())
            if (found->gameObject()->name == name) return found;
        return nullptr;
    }
};

// A refers to B, which comes later in the file, and B refers back to A. Neither order of creation
// would satisfy both, so references can only be filled in once the objects exist.
TEST_F(SceneTest, ObjectsThatReferToEachOtherLoadWithBothReferencesResolved) {
    ASSERT_TRUE(host.LoadScene("Main"));
    Linker* a = On<Linker>("A");
    Linker* b = On<Linker>("B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->other.Get(), b->gameObject());
    EXPECT_EQ(b->other.Get(), a->gameObject()) << "a reference to an object earlier in the file";
    EXPECT_EQ(a->otherLinker.Get(), b);
    EXPECT_EQ(b->otherLinker.Get(), a) << "{\"ref\": id} into a component field takes that component";
    // A field of Transform type takes the transform of the object it refers to, here B's first
    // child.
    EXPECT_EQ(b->root.Get(), b->transform()->GetChild(0));
    EXPECT_EQ(a->count, 7);
    EXPECT_EQ(a->note, "first");
    EXPECT_THAT(a->speeds, ElementsAre(0.5f, 1.5f));

    GameObject& objectA = *a->gameObject();
    EXPECT_EQ(objectA.layer, Layers::IndexOf("UI"));
    EXPECT_EQ(objectA.tag, "MainCamera");
    EXPECT_EQ(objectA.transform()->localScale, (Vector3{2, 2, 2}));
    // Facing +x means a quarter turn about the vertical axis. Rotation rounds a little, so the
    // length of the difference is checked, not equality.
    EXPECT_NEAR((objectA.transform()->forward() - Vector3::right).Magnitude(), 0.0f, 1e-6f);
    RectTransform& panel = b->transform()->GetChild(0)->gameObject()->rectTransform();
    EXPECT_EQ(panel.anchorMax, (Vector2{1, 1}));
    EXPECT_EQ(panel.sizeDelta, (Vector2{10, 20}));
    // Object A has a plain Transform. The accessor returns a reference and so cannot answer with
    // null; a wrong type throws.
    EXPECT_THROW((void)objectA.rectTransform(), std::bad_cast);

    EXPECT_EQ(SceneManager::ActiveScene().name, "Main");
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex, 0);
    EXPECT_EQ(SceneManager::BuildSceneCount(), 3);
}

TEST_F(SceneTest, SceneObjectsWakeInExecutionOrderAndTheStartupStagesFrameTheFirstLoad) {
    std::vector<std::string> loaded;
    // Notes how many Awake calls had happened when the event fired. The expected 6 shows that
    // subscribers see a scene whose objects are already awake.
    SceneManager::SceneLoaded().Subscribe([&](const Scene& scene) {
        loaded.push_back(scene.name + " awake=" + std::to_string(Calls("Awake").size()));
    });
    ASSERT_TRUE(host.LoadScene("Ordered"));
    // The list is not grouped by object: e2 and n1 come up again at the end, so the order runs
    // across the whole scene.
    EXPECT_THAT(Calls("Awake"), ElementsAre("e1.Awake", "e2.Awake", "n1.Awake", "n2.Awake", "e2.Awake", "n1.Awake"));
    EXPECT_EQ(Calls("OnEnable").size(), 5u) << "the disabled one wakes without OnEnable";
    EXPECT_THAT(loaded, ElementsAre("Ordered awake=6"));
    // The first three stages see an empty world; the last one sees all six recorders, already
    // awake.
    EXPECT_THAT(StartupJournal(), ElementsAre("earliest a objects=0 awake=0", "earliest b objects=0 awake=0",
                                              "before objects=0 awake=0", "after objects=6 awake=6"));
    ASSERT_TRUE(host.LoadScene("Second"));
    EXPECT_EQ(StartupJournal().size(), 4u) << "each stage runs once per boot";
}

// Loading gives a template, not an object in the scene: it is inactive, cannot be found by
// searches and gets no calls. Repeated loads return the same pointer, so a change to a template
// would reach every later user of that path.
TEST_F(SceneTest, ResourcesLoadCachesOneTemplatePerPath) {
    GameObject* cube = Resources::Load("Cube");
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(Resources::Load("Cube"), cube);
    EXPECT_EQ(Resources::Load("Cube")->InstanceId(), cube->InstanceId());
    EXPECT_TRUE(cube->IsTemplate());
    EXPECT_FALSE(cube->activeInHierarchy());
    EXPECT_EQ(FindFirst<Linker>(), nullptr) << "templates are not in the scene";
    EXPECT_TRUE(Journal().empty()) << "templates never wake";
    EXPECT_EQ(Resources::Load("Missing"), nullptr);
    // A template must have a single root. Otherwise the load gives null and logs one error.
    EXPECT_EQ(Resources::Load("TwoRoots"), nullptr);
    EXPECT_EQ(host.LogLinesContaining("exactly one root", LogType::Error).size(), 1u);
}

// A copy must be self-contained: references to objects inside the template move to their
// counterparts in the copy, while those pointing elsewhere stay as they are.
TEST_F(SceneTest, InstantiateRemapsReferencesInsideTheCopyAndWakesItPlaced) {
    GameObject* cube = Resources::Load("Cube");
    ASSERT_NE(cube, nullptr);
    GameObject* copy = Instantiate(cube, Vector3{4, 0, 0}, Quaternion::identity);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, cube);
    EXPECT_FALSE(copy->IsTemplate());
    // Awake saw x = 4, so the position was applied first, and the entry is there without a single
    // host step.
    EXPECT_THAT(Journal(), ElementsAre("awake at x=4.000000")) << "placed before Awake, woken inside the call";

    Linker* childLinker = copy->transform()->GetChild(0)->gameObject()->GetComponent<Linker>();
    ASSERT_NE(childLinker, nullptr);
    EXPECT_EQ(childLinker->other.Get(), copy) << "the child's reference to its root points at the copy's root";
    EXPECT_EQ(childLinker->root.Get(), copy->transform());
    // The order of the list is kept as well: the copy's root first, then the child itself.
    EXPECT_EQ(childLinker->others, (std::vector<Ref<GameObject>>{copy, childLinker->gameObject()}))
        << "references inside lists are remapped too";
    Linker* rootLinker = copy->GetComponent<Linker>();
    // Works as a comparison because Resources::Load returns the same cached template for Marker
    // each time.
    EXPECT_EQ(rootLinker->other.Get(), Resources::Load("Marker")) << "references outside the template are kept";
    EXPECT_EQ(rootLinker->count, 3);
    // The child keeps its local offset of (0, 1, 0), so with the root at (4, 0, 0) it stands at
    // (4, 1, 0).
    EXPECT_EQ(copy->transform()->GetChild(0)->position(), (Vector3{4, 1, 0}));

    Linker* templateChild = cube->transform()->GetChild(0)->gameObject()->GetComponent<Linker>();
    EXPECT_EQ(templateChild->other.Get(), cube) << "the template keeps its own references";
}

// A copy inherits the inactive state of its template, and waking is put off, not skipped: the
// first activation runs Awake and then OnEnable.
TEST_F(SceneTest, AnInactiveTemplateGivesAnInactiveCopyThatWakesOnActivation) {
    GameObject* copy = Instantiate(Resources::Load("Sleeper"));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(Journal().empty());
    copy->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("Sleeper.Awake", "Sleeper.OnEnable"));
}

// The keeper updates in all three frames, while the second scene's object, which arrives at the
// end of frame 2, updates in frame 3 alone. The keeper has a single Awake, so it was carried over
// and not created again.
TEST_F(SceneTest, KeptObjectsSurviveALoadAndKeepTheirCalls) {
    ASSERT_TRUE(host.LoadScene("Main"));
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Recorder>();
    KeepAcrossLoads(keeper);
    // Held as a Ref because the object is destroyed by the load: a Ref then reads as null, where a
    // plain pointer would dangle.
    Ref<GameObject> a = On<Linker>("A")->gameObject();
    host.Step();
    SceneManager::LoadScene("Second");
    host.Step();
    EXPECT_TRUE(a.IsNull());
    host.Step();
    EXPECT_THAT(Calls("Awake"), ElementsAre("keeper.Awake", "second.Awake"));
    EXPECT_EQ(Calls("Update"), (std::vector<std::string>{"keeper.Update", "keeper.Update", "keeper.Update",
                                                          "second.Update"}));
    EXPECT_EQ(SceneManager::ActiveScene().name, "Second");
}

// The old scene finishes its frame, LateUpdate included, and is disabled and destroyed before the
// new one wakes. Code that asks for a load can therefore go on using its objects until the frame
// ends.
TEST_F(SceneTest, LoadSceneAskedMidFrameTakesEffectAfterLateUpdate) {
    ASSERT_TRUE(host.LoadScene("Main"));
    GameObject::Create("switcher")->AddComponent<Switcher>();
    host.Step(2);
    // Skips the five entries written by waking and by frame 1. The offset depends on that count,
    // so a further recorded call in the first frame would shift the slice.
    std::vector<std::string> frame2(Journal().begin() + 5, Journal().end());
    EXPECT_THAT(frame2, ElementsAre("switcher.FixedUpdate", "switcher.Update", "switcher.LateUpdate",
                                    "switcher.OnDisable", "switcher.OnDestroy", "second.Awake", "second.OnEnable"));
}

TEST_F(SceneTest, LoadAsyncReportsMonotoneProgressAndSwitchesWhenDone) {
    ASSERT_TRUE(host.LoadScene("Main"));
    // The second step goes down on purpose, from 0.2 to 0.1. Reported progress holds at 0.2, then
    // goes on to 0.7, and reaches 1 in the step that switches the scene.
    SceneManager::SetAsyncProgressSteps({0.2f, 0.1f, 0.7f});
    std::shared_ptr<SceneLoad> load = SceneManager::LoadAsync("Second");
    std::vector<float> progress;
    std::vector<std::string> active;
    // The limit of ten entries ends the loop if the load never finishes, so the test fails and
    // does not hang.
    while (!load->isDone() && progress.size() < 10) {
        host.Step();
        progress.push_back(load->progress());
        active.push_back(SceneManager::ActiveScene().name);
    }
    EXPECT_THAT(progress, ElementsAre(0.2f, 0.2f, 0.7f, 1.0f));
    EXPECT_THAT(active, ElementsAre("Main", "Main", "Main", "Second"));

    // Queued loads run in order; one whose file is missing still finishes, so nobody waits forever.
    std::shared_ptr<SceneLoad> next = SceneManager::LoadAsync("Ordered");
    std::shared_ptr<SceneLoad> missing = SceneManager::LoadAsync("Missing");
    // Waits on the second load alone; because the queue runs in order, the first must be done by
    // then too.
    EXPECT_TRUE(host.StepUntil([&] { return missing->isDone(); }, 20));
    EXPECT_TRUE(next->isDone());
    // The failed load finished without replacing the scene that was loaded before it.
    EXPECT_EQ(SceneManager::ActiveScene().name, "Ordered");
}

// One broken scene and the texts its error must contain. A scene may appear in several cases, one
// for each fault in its file.
struct BadFileCase {
    const char* scene;
    std::vector<std::string> parts;  // every one must appear in one error line
};

TEST_F(SceneTest, BrokenFilesAreErrorsNamingFileObjectAndField) {
    const std::vector<BadFileCase> cases{
        {"Broken", {"Scenes/Broken.scene.json", "line 2, column 31"}},
        {"BadFields", {"Scenes/BadFields.scene.json", "object 'Thing' (id 1)", "field 'type'", "'Nope'"}},
        {"BadFields", {"Scenes/BadFields.scene.json", "component 'Linker'", "field 'count'"}},
        {"BadFields", {"Scenes/BadFields.scene.json", "field 'other'", "no object with id 9"}},
        {"BadFields", {"Scenes/BadFields.scene.json", "field 'speeds'", "speeds[1]"}},
        {"Missing", {"Scenes/Missing.scene.json", "not found"}},
    };
    for (const BadFileCase& c : cases) {
        // Clears what earlier cases logged, so a match must come from this load.
        host.ClearLog();
        host.LoadScene(c.scene);
        bool matched = false;
        // An empty search text is found in every line, so this walks through all logged errors.
        for (const std::string& line : host.LogLinesContaining("", LogType::Error)) {
            // All parts must be in the same line. Finding them spread over several errors would
            // not show that one message names the file, the object and the field together.
            bool all = true;
            for (const std::string& part : c.parts) all = all && line.find(part) != std::string::npos;
            matched = matched || all;
        }
        EXPECT_TRUE(matched) << c.scene << " should log an error with " << ::testing::PrintToString(c.parts);
    }
    // The rest of a file with bad fields still loads; a bad field keeps its default.
    ASSERT_TRUE(host.LoadScene("BadFields"));
    std::vector<Linker*> linkers = FindAll<Linker>();
    // The type that could not be resolved and the bad fields did not stop the load: both Linker
    // components exist.
    ASSERT_EQ(linkers.size(), 2u);
    // The faulty count stays at its default of 0, while the valid note in the same component is
    // still read.
    EXPECT_EQ(linkers[0]->count, 0);
    EXPECT_EQ(linkers[0]->note, "kept");
    // Unlike a bad field, a file that cannot be parsed fails the whole load, and this happens
    // before the current scene is touched.
    EXPECT_FALSE(host.LoadScene("Broken"));
    EXPECT_EQ(SceneManager::ActiveScene().name, "BadFields") << "a file that does not parse leaves the scene";
}

}  // namespace
