// The highlight canvas: pools made at binding, windows taken and given back, and the screen window of a world box.

#include <gtest/gtest.h>

#include <vector>

#include "TutorialTestSupport.h"
#include "base/Errors.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tutorial/HighlightUISerialized.h"
#include "tutorial/TutorialUtils.h"

namespace {

using Tavro::Tutorial::TutorialUtils;

// Builds a complete highlight canvas in code and binds it into the world, so each test starts with
// the pools already made. The expected pixel values further down depend on the camera set up here.
class HighlightCanvas : public TutorialTest::TutorialFixture {
protected:
    // Picks between the rectangle and circle templates. The default gives the class the
    // argument-free constructor that GoogleTest needs.
    explicit HighlightCanvas(bool rectMask = true) {
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
        cameraObject->tag = "MainCamera";
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        // The size is half the view height: 20 units over 1920 pixels.
        camera->orthographicSize = 10.0f;  // 96 pixels per unit on the 1920-pixel-high test screen
        // Looks at the world origin from in front, so the origin falls in the middle of the
        // screen, at (540, 960).
        cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});

        auto& root = EntityObject("Highlight");
        canvas = root.AddComponent<Engine::Canvas>();
        tint = UIObject("Tint", &root).AddComponent<Engine::Image>();
        maskContainer = &UIObject("Masks", &root);
        borderContainer = &UIObject("Borders", &root);
        swipe = &UIObject("Swipe", &root);
        UIObject("Arrow", swipe);
        // The label sits under the swipe object and is kept here so that a test can read the text
        // the hint shows.
        label = UIObject("Label", swipe).AddComponent<Engine::Text>();
        // The order matters: the indices 0 to 3 below assign these as rectangle inside, rectangle
        // outside, circle inside and circle outside.
        for (const char* name : {"RectIn", "RectOut", "CircleIn", "CircleOut"}) templates.push_back(&UIObject(name));

        auto* authored = root.AddComponent<HighlightUISerialized>();
        authored->component.canvas = canvas;
        authored->component.tint = tint;
        authored->component.maskContainer = &maskContainer->rectTransform();
        authored->component.borderContainer = &borderContainer->rectTransform();
        authored->component.swipeUI = swipe;
        authored->rectMaskInsidePrefab = templates[0];
        authored->rectMaskOutsidePrefab = templates[1];
        authored->circleMaskInsidePrefab = templates[2];
        authored->circleMaskOutsidePrefab = templates[3];
        // Set before the bind that follows, because binding is when the shape is chosen and the
        // pools are filled. A later change would come too late for them.
        authored->rectMask = rectMask;
        (void)Bind(root);
    }

    // Returns a copy of the component. The pools are reached through pointers, so copies work on
    // the same pools.
    HighlightUIComp Comp() { return TutorialUtils::HighlightCanvas(*world); }

    Engine::Canvas* canvas = nullptr;
    Engine::Image* tint = nullptr;
    Engine::GameObject* maskContainer = nullptr;
    Engine::GameObject* borderContainer = nullptr;
    Engine::GameObject* swipe = nullptr;
    Engine::Text* label = nullptr;
    std::vector<Engine::GameObject*> templates;
};

// The same canvas bound with the circle shape.
class CircleHighlightCanvas : public HighlightCanvas {
protected:
    CircleHighlightCanvas() : HighlightCanvas(false) {}
};

TEST_F(HighlightCanvas, BindingMakesTwoWarmPoolsOfTheShapeAndHidesTintAndSwipeHint) {
    const HighlightUIComp comp = Comp();
    // These two end the test on null, since the pools are dereferenced below.
    ASSERT_NE(comp.maskPool, nullptr);
    ASSERT_NE(comp.borderPool, nullptr);
    EXPECT_EQ(comp.maskPool->prefab.Get(), templates[0]);
    // Borders use the outside template and masks the inside one; swapping them would still give
    // two working pools, so the templates are compared by identity.
    EXPECT_EQ(comp.borderPool->prefab.Get(), templates[1]);
    // Two objects are made in advance for each pool, before any highlight is asked for.
    EXPECT_EQ(comp.maskPool->pooledObjects.size(), 2u);
    EXPECT_EQ(comp.borderPool->pooledObjects.size(), 2u);
    EXPECT_FALSE(tint->gameObject()->activeSelf());
    EXPECT_FALSE(swipe->activeSelf());

    // Works on a const copy because the call changes the engine object, not the component.
    comp.ShowTint(true);
    EXPECT_TRUE(tint->gameObject()->activeSelf());
    comp.ShowSwipeUI(true, "<b>UP</b>");
    EXPECT_TRUE(swipe->activeSelf());
    // The markup must reach the label unchanged.
    EXPECT_EQ(label->text, "<b>UP</b>");
}

TEST_F(CircleHighlightCanvas, UsesTheCircleTemplates) {
    EXPECT_EQ(Comp().maskPool->prefab.Get(), templates[2]);
    EXPECT_EQ(Comp().borderPool->prefab.Get(), templates[3]);
}

TEST_F(HighlightCanvas, HighlightsAreTakenUnderTheirContainersAndGivenBack) {
    host.Step();  // the overlay canvas is placed on the screen
    const HighlightUIComp comp = Comp();
    std::vector<Highlight> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(comp.NewHighlight());  // one more than was made in advance

    for (const Highlight& h : taken) {
        EXPECT_TRUE(h.maskRect->gameObject()->activeSelf());
        EXPECT_EQ(h.maskRect->parent(), maskContainer->transform());
        EXPECT_EQ(h.borderRect->parent(), borderContainer->transform());
        EXPECT_EQ(h.canvas.Get(), canvas);
    }
    // With the pool used up, the third highlight must be a new object and not one that is still in
    // use.
    EXPECT_NE(taken[0].maskRect.Get(), taken[2].maskRect.Get());

    // One call moves both the mask and its border, so the two stay aligned.
    taken[1].SetPosSize({{300.0f, 400.0f}, {50.0f, 60.0f}});
    host.Step();  // the UI layer lays the canvas out: a just-taken window keeps where it was put
    EXPECT_EQ(taken[1].maskRect->position(), (Engine::Vector3{300.0f, 400.0f, 0.0f}));
    EXPECT_EQ(taken[1].borderRect->position(), (Engine::Vector3{300.0f, 400.0f, 0.0f}));
    EXPECT_EQ(taken[1].borderRect->sizeDelta, (Engine::Vector2{50.0f, 60.0f}));

    // Given back in the order 0, 1, 2, which leaves number 2 on top for the next request.
    for (const Highlight& h : taken) comp.ReleaseHighlight(h);
    EXPECT_FALSE(taken[0].maskRect->gameObject()->activeSelf());
    EXPECT_FALSE(taken[0].borderRect->gameObject()->activeSelf());
    // The extra object stays in the pool after its return, so the pool grows from two to three.
    EXPECT_EQ(comp.maskPool->pooledObjects.size(), 3u);
    EXPECT_EQ(comp.NewHighlight().maskRect.Get(), taken[2].maskRect.Get()) << "recycled last in, first out";
}

// The size is the one expected in canvas units, which differ from screen pixels once the scale
// factor is not 1.
struct WindowCase {
    const char* name;
    bool square;
    float scaleFactor;
    Engine::Vector2 size;
};

// The base is already a test fixture, so only the parameter interface is mixed in; TestWithParam
// would bring in a second test base.
class HighlightWindow : public HighlightCanvas, public ::testing::WithParamInterface<WindowCase> {};

// A 1 x 2 x 1 box at (1, 2, 0): 96 x 192 pixels around (636, 1152).
TEST_P(HighlightWindow, CoversTheBoxAroundItsCentre) {
    canvas->scaleFactor = GetParam().scaleFactor;
    const Highlight highlight = Comp().NewHighlight();
    const HighlightPosSize window = highlight.WorldToScreenPosSize({1.0f, 2.0f, 0.0f}, {1.0f, 2.0f, 1.0f},
                                                                   GetParam().square);
    // From the centre (540, 960): 540 + 1 * 96 = 636 and 960 + 2 * 96 = 1152. The scale factor
    // must not alter this position, which is in screen pixels.
    EXPECT_NEAR(window.posScreen.x, 636.0f, 1e-2f);
    EXPECT_NEAR(window.posScreen.y, 1152.0f, 1e-2f);
    EXPECT_NEAR(window.sizeDelta.x, GetParam().size.x, 1e-2f);
    EXPECT_NEAR(window.sizeDelta.y, GetParam().size.y, 1e-2f);
}

// A square window takes the longer side for both, here 192. At scale 2 each canvas unit covers two
// pixels, so the same window measures 96 units.
INSTANTIATE_TEST_SUITE_P(Shapes, HighlightWindow,
                         ::testing::Values(WindowCase{"Box", false, 1.0f, {96.0f, 192.0f}},
                                           WindowCase{"Square", true, 1.0f, {192.0f, 192.0f}},
                                           WindowCase{"SquareAtScale2", true, 2.0f, {96.0f, 96.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HighlightCanvas, WindowAroundPointsReachesTheFarthestOnEachSide) {
    const Highlight highlight = Comp().NewHighlight();
    // One point 2 units right of the centre, one 0.5 units below: the window is symmetric about the centre.
    const HighlightPosSize window =
        highlight.WorldToScreenPosSizeWithCorner({0.0f, 0.0f, 0.0f}, {{2.0f, 0.0f, 0.0f}, {0.0f, -0.5f, 0.0f}}, false);
    // The window stays on the given centre although the points lie to one side of it. The 2 units
    // to the right are mirrored to the left, giving 384 pixels of width, and the half unit below
    // gives 96 of height.
    EXPECT_NEAR(window.posScreen.x, 540.0f, 1e-2f);
    EXPECT_NEAR(window.sizeDelta.x, 2.0f * 2.0f * 96.0f, 1e-2f);
    EXPECT_NEAR(window.sizeDelta.y, 2.0f * 0.5f * 96.0f, 1e-2f);
}

// Uses a bare host and an empty world, because the fixture would have bound a canvas. The lookup
// must throw and not hand back an empty component.
TEST(HighlightCanvasLookup, AWorldWithoutOneFailsWithNullReference) {
    Engine::Testing::Host host;
    Tavro::Ecs::World world(8);
    EXPECT_THROW((void)TutorialUtils::HighlightCanvas(world), NullReferenceError);
}

}  // namespace
