#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UiTestSupport.h"
#include "engine/ui/ScrollView.h"

using namespace Engine;
using namespace UiTest;

namespace {

// Writes the drag events that reach the scroll view's object.
class DragLog : public SceneComponent, public IBeginDragHandler, public IEndDragHandler {
public:
    std::vector<std::string> lines;
    void OnBeginDrag(const PointerEventData&) override { lines.push_back("begin"); }
    void OnEndDrag(const PointerEventData&) override { lines.push_back("end"); }
};

class UiScrollViewTest : public ::testing::Test {
protected:
    Testing::Host host{EngineTest::TestHostOptions()};
    ScrollView* scroll = nullptr;
    DragLog* log = nullptr;
    int buttonClicks = 0;

    void SetUp() override {
        Canvas* canvas = MakeCanvas("Canvas", RenderMode::ScreenSpaceOverlay);
        GameObject* view = MakeRectChild("Scroll", canvas->gameObject());
        view->rectTransform().sizeDelta = {400, 400};  // centred: pixels 340..740 x 760..1160
        view->AddComponent<Image>();
        GameObject* content = MakeRectChild("Content", view);
        auto& c = content->rectTransform();
        c.anchorMin = {0, 1};
        c.anchorMax = {1, 1};
        c.pivot = {0.5f, 1};
        c.sizeDelta = {0, 1200};
        // A button in the content: a drag that starts on it still scrolls.
        MakeButton("Row", content, &buttonClicks)->gameObject()->rectTransform().anchorMin = {0.5f, 1};
        scroll = view->AddComponent<ScrollView>();
        scroll->content = &c;
        scroll->viewport = &view->rectTransform();
        scroll->horizontal = false;
        log = view->AddComponent<DragLog>();
        host.Step();
    }
};

TEST_F(UiScrollViewTest, ScriptedFingerDragBeginsAndEndsAndLeavesVelocity) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // at the top
    host.FingerDown(0, {540, 800});
    host.Step();
    EXPECT_TRUE(log->lines.empty());
    EXPECT_FALSE(scroll->IsDragging());
    for (int i = 1; i <= 4; ++i) {
        host.FingerMove(0, {540, 800.0f + 40.0f * i});
        host.Step();
    }
    EXPECT_EQ(log->lines, std::vector<std::string>{"begin"});
    EXPECT_TRUE(scroll->IsDragging());
    // The content follows from where the drag began (the first move, past the threshold): 120 of 800 spare.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 120.0f / 800.0f, 1e-4f);
    host.FingerUp(0, {540, 960});
    host.Step();
    EXPECT_EQ(log->lines, (std::vector<std::string>{"begin", "end"}));
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_EQ(buttonClicks, 0);  // the drag took the press away from the row's button

    const Vector2 flung = scroll->velocity;
    EXPECT_GT(flung.y, 0.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(scroll->velocity, flung);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    host.Step(2);  // the fling goes on from there, slowing down
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.5f);
    EXPECT_LT(scroll->velocity.y, flung.y);
}

TEST_F(UiScrollViewTest, DraggingFlagIsListedByName) {
    const auto& type = Reflect::TypeOf<ScrollView>();
    const auto field = Reflect::FindField(type, scroll, "m_Dragging");
    ASSERT_NE(field.field, nullptr);
    host.FingerDown(0, {540, 800});
    host.Step();
    host.FingerMove(0, {540, 900});
    host.Step();
    EXPECT_TRUE(*static_cast<bool*>(field.value));
}

TEST_F(UiScrollViewTest, ContentStopsAtItsEdges) {
    host.FingerDown(0, {540, 800});
    host.Step();
    host.FingerMove(0, {540, 700});  // pulling down at the top moves nothing
    host.Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    host.FingerMove(0, {540, 1900});
    host.Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

}  // namespace
