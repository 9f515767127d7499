// The immediate-mode GUI in headless mode: scripted pointer, matrix scaling, layout areas and pass hygiene.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "engine/Screen.h"
#include "engine/platform/Platform.h"
#include "engine/render/Gui.h"
#include "engine/render/GuiHost.h"
#include "engine/render/GuiLayout.h"

namespace Engine {
namespace {

// The pointer's state for one frame. `pressed` means held down, not a press event; presses and
// releases come from the difference between successive frames.
struct Pointer {
    Vector2 at;
    bool pressed;
};

class GuiHeadless : public ::testing::Test {
protected:
    GuiHeadless() : platform(PlatformOptions{PlatformMode::Headless, 400, 600}), host(platform) {
        // Screen keeps its size in static state, so it is set to match the platform's 400 x 600
        // here and reset in the destructor for the tests that follow.
        Screen::SetSize(400, 600);
    }
    ~GuiHeadless() override { Screen::ResetForTests(); }

    /// One GUI frame with the pointer where given, running each pass in turn.
    void Step(Pointer pointer, std::initializer_list<std::function<void()>> passes) {
        // The pointer is set before the frame begins, so every pass of that frame sees the same
        // state. Passes run in the order given, and later ones draw over earlier ones.
        host.SetPointer(pointer.at, pointer.pressed);
        host.Frame(1.0f / 60.0f, [&](GuiHost& h) {
            for (const auto& pass : passes) h.RunPass(pass);
        });
    }

    // Must be declared before `host`, which is constructed from it and, as the later member,
    // destroyed first.
    Platform platform;
    GuiHost host;
};

// Inside the 400 x 600 screen but away from the button under test, so moving here takes the
// pointer off it.
constexpr Vector2 kAway{390, 590};

TEST_F(GuiHeadless, ButtonClickRunsItsHandlerOnceForAPressAndReleaseOverIt) {
    const Rect button{20, 20, 100, 40};
    const Vector2 over{70, 40};
    const Vector2 off{250, 300};
    struct Case {
        const char* name;
        std::vector<Pointer> script;
        int clicks;
    };
    // Each script entry is one frame. A click needs the press to begin on the button and the
    // release to happen over it; leaving in between does not cancel it, so "dragged off and back"
    // counts 1 while "pressed elsewhere" counts 0.
    const Case cases[] = {
        {"press and release over it", {{over, true}, {over, false}}, 1},
        {"held for frames, then released", {{over, true}, {over, true}, {over, true}, {over, false}}, 1},
        {"pressed elsewhere, released over it", {{off, true}, {over, true}, {over, false}}, 0},
        {"dragged off and released elsewhere", {{over, true}, {off, true}, {off, false}}, 0},
        {"dragged off and back", {{over, true}, {off, true}, {over, true}, {over, false}}, 1},
    };
    for (const Case& c : cases) {
        int clicks = 0;
        auto pass = [&] {
            if (Gui::Button(button, "Go")) ++clicks;
        };
        Step({kAway, false}, {pass});  // the button exists before the pointer comes
        for (const Pointer& p : c.script) Step(p, {pass});
        // Idle frames give a late or repeated click the chance to show up in the count, and leave
        // the pointer released and away for the next case.
        for (int i = 0; i < 3; ++i) Step({kAway, false}, {pass});
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(GuiHeadless, MatrixScalesWidgetsAndIsResetForEachPass) {
    bool clicked = false;
    Matrix4x4 seenBySecondPass;
    Rect lastRect;
    auto scaled = [&] {
        Gui::SetMatrix(Matrix4x4::Scale({2, 2, 1}));
        // The pass runs once per frame, and the button reports a click in only one of them. Or-ing
        // keeps that result when another frame returns false.
        clicked |= Gui::Button(Rect{10, 10, 50, 20}, "");
        lastRect = GuiLayout::LastRect();
    };
    auto second = [&] { seenBySecondPass = Gui::GetMatrix(); };
    // (100, 50) is inside the button only when it is drawn twice as large: (20, 20) to (120, 60).
    for (bool pressed : {false, true, false}) Step({{100, 50}, pressed}, {scaled, second});
    EXPECT_TRUE(clicked);
    EXPECT_EQ(seenBySecondPass, Matrix4x4::identity);
    // LastRect answers in the coordinates the widget was given, before the matrix: 10 and 50, not
    // the 20 and 100 seen on screen.
    EXPECT_NEAR(lastRect.x, 10.0f, 0.01f);
    EXPECT_NEAR(lastRect.width, 50.0f, 0.01f);
}

TEST_F(GuiHeadless, InvisibleLayoutButtonInAScaledAreaSitsAtTheAreaCorner) {
    int clicks = 0;
    Rect lastRect;
    auto pass = [&] {
        Gui::SetMatrix(Matrix4x4::Scale({2, 2, 1}));
        // Doubled by the matrix, this area covers the whole 400 x 600 screen.
        GuiLayout::BeginArea(Rect{0, 0, 200, 300});
        // Invisible (alpha 0) but usable, as a hidden corner button is.
        Gui::SetColor(Color{1, 1, 1, 0});
        if (GuiLayout::Button("", {.width = 50, .height = 50})) ++clicks;
        Gui::SetColor(Color::white);
        // Has to be read before the label below, which would become the last widget.
        lastRect = GuiLayout::LastRect();
        GuiLayout::Label("below");
        GuiLayout::EndArea();
    };
    // The 50 x 50 button covers 100 x 100 on screen, so (90, 90) hits it only if the scale applies
    // and the area adds no large margin. The extra released frame would reveal a second click.
    for (bool pressed : {false, true, false, false}) Step({{90, 90}, pressed}, {pass});
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(lastRect.x, 0.0f, 0.01f);
    EXPECT_NEAR(lastRect.y, 0.0f, 0.01f);
    EXPECT_NEAR(lastRect.width, 50.0f, 0.01f);
    EXPECT_NEAR(lastRect.height, 50.0f, 0.01f);
}

TEST_F(GuiHeadless, AFullScreenAreaDrawnLaterLetsClicksThroughWhereItHasNoWidget) {
    int clicks = 0;
    auto below = [&] {
        GuiLayout::BeginArea(Rect{0, 0, 400, 600});
        if (GuiLayout::Button("hidden", {.width = 50, .height = 50})) ++clicks;
        GuiLayout::EndArea();
    };
    auto above = [&] {
        GuiLayout::BeginArea(Rect{0, 0, 400, 600});
        // Pushes the label down to about y 500. At (20, 20) the later area therefore has no widget
        // of its own, and the click must reach the button of the pass below.
        GuiLayout::Space(500);
        GuiLayout::Label("notice");
        GuiLayout::EndArea();
    };
    for (bool pressed : {false, true, false}) Step({{20, 20}, pressed}, {below, above});
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiHeadless, LayoutGroupsPlaceWidgetsAcrossOrDown) {
    std::vector<Rect> rects;
    Vector2 scroll{0, 40};
    Vector2 scrollSeen;
    auto pass = [&] {
        // The pass runs in several frames; clearing keeps only the last frame's four rects: left
        // button, right button, their group, and the button below.
        rects.clear();
        GuiLayout::BeginArea(Rect{10, 10, 300, 400});
        GuiLayout::BeginHorizontal();
        (void)GuiLayout::Button("left", {.width = 60, .height = 30});
        rects.push_back(GuiLayout::LastRect());
        (void)GuiLayout::Button("right", {.width = 60, .height = 30});
        rects.push_back(GuiLayout::LastRect());
        GuiLayout::EndHorizontal();
        // Straight after EndHorizontal the last rect is that of the whole group, not of its second
        // button.
        rects.push_back(GuiLayout::LastRect());
        GuiLayout::Space(50);
        (void)GuiLayout::Button("below");
        rects.push_back(GuiLayout::LastRect());
        scrollSeen = GuiLayout::BeginScrollView(scroll, {.width = 0, .height = 100});
        // Twenty lines are meant to overfill the 100-high view, so that a scroll offset of 40 lies
        // within the content.
        for (int i = 0; i < 20; ++i) GuiLayout::Label("line " + std::to_string(i));
        GuiLayout::EndScrollView();
        GuiLayout::EndArea();
    };
    for (int frame = 0; frame < 3; ++frame) Step({kAway, false}, {pass});
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_FLOAT_EQ(rects[0].y, rects[1].y) << "a horizontal group keeps one line";
    EXPECT_GT(rects[1].x, rects[0].x + rects[0].width - 0.01f);
    EXPECT_NEAR(rects[0].x, 0.0f, 0.01f) << "area-relative";
    EXPECT_GE(rects[2].width, 120.0f) << "the group spans both buttons";
    // The space is 50; comparing with 49 leaves room for rounding.
    EXPECT_GT(rects[3].y, rects[2].y + rects[2].height + 49.0f) << "below the group and the space";
    EXPECT_NEAR(rects[3].width, 300.0f, 0.5f) << "vertical layout stretches across the area";
    EXPECT_EQ(scrollSeen, scroll) << "the scroll view takes the position it is given";
}

TEST_F(GuiHeadless, SelectionGridAndTextFieldTakeClicksAndTyping) {
    const std::vector<std::string> tabs{"Main", "Performance", "Scene", "Logs"};
    int selected = 0;
    std::string text;
    auto pass = [&] {
        // These widgets keep no value for the caller: each takes the current one and returns the
        // new one. Storing the result is what carries the selection and the text into the next
        // frame.
        selected = Gui::SelectionGrid(Rect{0, 0, 400, 40}, selected, tabs, 4);
        text = Gui::TextField(Rect{0, 100, 200, 30}, text);
    };
    for (bool pressed : {false, true, false}) Step({{250, 20}, pressed}, {pass});
    EXPECT_EQ(selected, 2) << "the third of four cells spans x 200..300";
    // A press and release on the field gives it the focus, which the typed text needs. The point
    // lies below the grid's 40-high row, so the selection must stay at 2.
    for (bool pressed : {true, false}) Step({{50, 110}, pressed}, {pass});
    host.TypeText("abc");
    Step({{50, 110}, false}, {pass});
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(selected, 2);
}

TEST_F(GuiHeadless, CallsOutsideAPassAndUnpairedEndsAreRefused) {
    // No frame is running here, so there is no pass to draw into.
    EXPECT_THROW(Gui::Box(Rect{0, 0, 10, 10}), InvalidOperationError);
    EXPECT_THROW((void)GuiLayout::Button("x"), InvalidOperationError);
    int failures = 0;
    // Catches inside the pass, so that one refused call does not end it and all three checks run
    // in the same frame.
    auto check = [&](const std::function<void()>& call) {
        try {
            call();
        } catch (const InvalidOperationError&) {
            ++failures;
        }
    };
    Step({kAway, false}, {[&] {
             check([] { GuiLayout::EndArea(); });
             check([] { Gui::EndGroup(); });
             GuiLayout::BeginHorizontal();
             // The open group is horizontal, so this end does not match. The refusal must leave
             // the group open: the EndHorizontal that follows is unchecked, and an exception from
             // it would fail the test.
             check([] { GuiLayout::EndVertical(); });
             GuiLayout::EndHorizontal();
         }});
    EXPECT_EQ(failures, 3);
}

// There is nothing to compare; the test passes if no exception leaves Step for a zero, a huge or a
// NaN matrix combined with NaN and negative sizes.
TEST_F(GuiHeadless, DegenerateMatricesAndRectsDrawWithoutFailing) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    Matrix4x4 huge = Matrix4x4::Scale({1e9f, 1e9f, 1});
    for (const Matrix4x4& matrix : {Matrix4x4::zero, huge, Matrix4x4::Scale({nan, nan, 1})}) {
        Step({kAway, false}, {[&] {
                 Gui::SetMatrix(matrix);
                 Gui::Box(Rect{nan, 0, 10, 10}, "box");
                 GuiLayout::BeginArea(Rect{0, 0, -50, nan});
                 GuiLayout::Label("text");
                 GuiLayout::EndArea();
             }});
    }
}

TEST_F(GuiHeadless, APassThatThrowsInsideAnAreaLeavesTheGuiUsable) {
    auto throwing = [] {
        GuiLayout::BeginArea(Rect{0, 0, 100, 100});
        Gui::BeginGroup(Rect{10, 10, 50, 50});
        GuiLayout::BeginHorizontal();
        throw std::runtime_error("game code failed");
    };
    // The exception passes through RunPass and Frame to the caller, with an area, a group and a
    // horizontal row still open. The clicks below show that none of them leaks into later frames.
    EXPECT_THROW(Step({kAway, false}, {throwing}), std::runtime_error);
    int clicks = 0;
    auto pass = [&] {
        if (Gui::Button(Rect{0, 0, 100, 100}, "ok")) ++clicks;
    };
    for (bool pressed : {false, true, false}) Step({{50, 50}, pressed}, {pass});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Engine
