// Progress bars: the fill's movement, the leading-threshold rule for points, point set-up and the edit-time check.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "bridge/EntityTransformExtensions.h"
#include "engine/RectTransform.h"
#include "engine/ui/Image.h"
#include "ui/BarComponents.h"
#include "ui/BarSerialized.h"
#include "ui/BarUISystem.h"
#include "ui/ImageComponents.h"
#include "ui/ImageSerialized.h"
#include "ui/UIRootComponents.h"
#include "ui/UIRootSerialized.h"
#include "ui/UISystem.h"

namespace {

using namespace Tavro;
using namespace Tavro::UI;
using Ecs::Entity;

// Tests build a bar with MakeBar, change its components directly and then run the bar system by
// hand. image and parent belong to the bar built last, while points also keeps the entries of
// earlier calls.
class BarTest : public UITest::TimedFixture {
protected:
    // The 0.125 s step and the fill speed of 2 give 0.25 per frame, a value floats hold exactly.
    BarTest() : TimedFixture(0.125f) {}

    Engine::Image* image = nullptr;
    Engine::RectTransform* parent = nullptr;
    std::vector<Entity> points;

    // A bar with an image and `nPoints` Inactive points along a 200-wide parent.
    Entity MakeBar(int nPoints) {
        Engine::GameObject& bar = EntityObject("Bar");
        image = bar.AddComponent<Engine::Image>();
        parent = dynamic_cast<Engine::RectTransform*>(bar.transform());
        parent->sizeDelta = {200.0f, 20.0f};
        bar.AddComponent<BarSerialized>();
        bar.AddComponent<ImageSerialized>();
        std::vector<Engine::GameObject*> pointObjects;
        for (int i = 0; i < nPoints; ++i) {
            Engine::GameObject& point = EntityObject("Point");
            point.transform()->SetParent(bar.transform(), false);
            point.AddComponent<UIStateSerialized>()->component.state = UIStateComp::INACTIVE_STATE;
            pointObjects.push_back(&point);
        }
        // With zero points the bar gets no BarPointsSerialized at all, which leaves a plain fill
        // bar for the movement test.
        if (nPoints > 0) {
            auto* authored = bar.AddComponent<BarPointsSerialized>();
            authored->component.pointParent = parent;
            for (auto* point : pointObjects)
                authored->points.emplace_back(point->GetComponent<EcsOrvex::GameObjectEntity>());
        }
        const Entity e = Bind(bar);
        // Entities are appended in creation order, so States() lines up index by index with the
        // thresholds given to Init.
        for (auto* point : pointObjects) points.push_back(point->GetComponent<EcsOrvex::GameObjectEntity>()->entity);
        return e;
    }
    void Frame() {
        host.Step();
        systems->Get<BarUISystem>().Update();
    }
    // In these tests 0 stands for a lit point and 1 for INACTIVE_STATE.
    std::vector<int> States() const {
        std::vector<int> states;
        for (const Entity& p : points) states.push_back(p.GetComponent<UIStateComp>().state);
        return states;
    }
};

TEST_F(BarTest, FillMovesAtItsSpeedAndLandsOnTheTarget) {
    const Entity e = MakeBar(0);
    auto& bar = e.GetComponent<BarComp>();
    // The expected values below assume this default speed, so a changed default stops the test
    // here.
    ASSERT_EQ(bar.fillSpeed, 2.0f);
    bar.targetFillAmount = 1.0f;
    // The repeated 1.0 checks that a bar already at its target stays there.
    for (const float expected : {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}) {
        Frame();
        EXPECT_FLOAT_EQ(bar.currentFillAmount, expected);
        EXPECT_FLOAT_EQ(image->fillAmount, expected);
    }
    // Downwards at the same speed; a remainder smaller than a step closes in one frame.
    bar.targetFillAmount = 0.6f;
    Frame();
    EXPECT_FLOAT_EQ(bar.currentFillAmount, 0.75f);
    Frame();
    EXPECT_FLOAT_EQ(bar.currentFillAmount, 0.6f);

    // No host step comes between these calls: the image must show 0.1 at the next update instead
    // of sliding there from 0.6 or being drawn back towards the old target.
    bar.SetImmediate(0.1f);
    systems->Get<BarUISystem>().Update();
    EXPECT_FLOAT_EQ(image->fillAmount, 0.1f);
}

TEST_F(BarTest, OnlyLeadingReachedThresholdsLightTheirPoints) {
    struct Case {
        std::vector<float> thresholds;
        float fill;
        std::vector<int> states;
    };
    // Counting stops at the first threshold above the fill. With 0.6 the points at 0.25 and 0.5
    // light and the one at 1.0 does not; a fill equal to a threshold, as in the third case, counts
    // as reached.
    const Case cases[] = {
        {{0.25f, 0.5f, 1.0f}, 0.6f, {0, 0, 1}},
        {{0.5f, 0.2f}, 0.3f, {1, 1}},  // the first is unmet, so the lower second does not count
        {{0.25f, 0.5f}, 0.5f, {0, 0}},
        {{0.25f, 0.5f}, 0.0f, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        // MakeBar only appends, so without this States() would also report the points of the
        // previous case.
        points.clear();
        const Entity e = MakeBar(static_cast<int>(c.thresholds.size()));
        e.GetComponent<BarPointsComp>().Init(c.thresholds);
        e.GetComponent<BarComp>().SetImmediate(c.fill);
        systems->Get<BarUISystem>().Update();
        EXPECT_EQ(States(), c.states);
        e.Destroy();
    }
}

TEST_F(BarTest, InitPlacesPointsAndTheReachedOnesLightAtTheNextUpdate) {
    const Entity e = MakeBar(3);
    auto& bar = e.GetComponent<BarComp>();
    auto& barPoints = e.GetComponent<BarPointsComp>();
    // Two is also the count that 0.75 reaches below. If Init kept it, the update could see no
    // change and leave the points dark.
    barPoints.nActivePoints = 2;  // left over from an earlier set-up
    bar.SetImmediate(0.75f);
    barPoints.Init({0.25f, 0.5f, 1.0f});
    EXPECT_EQ(States(), (std::vector<int>{1, 1, 1}));
    // The position is threshold times parent width, 0.5 * 200 = 100, with both x anchors on the
    // left edge.
    const auto* second = dynamic_cast<Engine::RectTransform*>(EcsOrvex::GetTransform(points[1]));
    ASSERT_NE(second, nullptr);
    EXPECT_FLOAT_EQ(second->localPosition.x, 100.0f);
    EXPECT_EQ(second->anchorMin.x, 0.0f);
    EXPECT_EQ(second->anchorMax.x, 0.0f);

    // This late step drops the change markers left so far, so those checked below come from the
    // bar update alone.
    systems->Get<UISystem>().LateUpdate();
    systems->Get<BarUISystem>().Update();
    EXPECT_EQ(States(), (std::vector<int>{0, 0, 1})) << "0.75 shows at once with its points";
    EXPECT_TRUE(points[0].HasComponent<UIStateChangedComp>());
    EXPECT_FALSE(points[2].HasComponent<UIStateChangedComp>());

    // Reaching the last threshold marks only the point that changes.
    systems->Get<UISystem>().LateUpdate();
    bar.SetImmediate(1.0f);
    systems->Get<BarUISystem>().Update();
    EXPECT_EQ(States(), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(points[0].HasComponent<UIStateChangedComp>());
    EXPECT_TRUE(points[2].HasComponent<UIStateChangedComp>());

    EXPECT_THROW(barPoints.Init({0.1f, 0.2f, 0.3f, 0.4f}), std::out_of_range);
}

TEST_F(BarTest, EditTimeCheckNamesTheFirstProblem) {
    Engine::GameObject& bar = EntityObject("Checked");
    Engine::GameObject& plain = EntityObject("NoState");
    Engine::GameObject& stated = EntityObject("State");
    stated.AddComponent<UIStateSerialized>();
    auto* authored = bar.AddComponent<BarPointsSerialized>();
    auto* rect = dynamic_cast<Engine::RectTransform*>(bar.transform());
    auto* plainEntity = plain.GetComponent<EcsOrvex::GameObjectEntity>();
    auto* statedEntity = stated.GetComponent<EcsOrvex::GameObjectEntity>();

    struct Case {
        Engine::RectTransform* parent;
        std::vector<Engine::Ref<EcsOrvex::GameObjectEntity>> points;
        std::optional<std::string> message;
    };
    // The first case has both a null parent and no points, and the parent is reported, which fixes
    // the order of the checks. The third puts the good point first, so the check has to look
    // beyond the first entry.
    const std::vector<Case> cases = {
        {nullptr, {}, "pointParent must not be null"},
        {rect, {}, "points must not be empty"},
        {rect, {statedEntity, plainEntity}, "points must have UIStateComp component"},
        {rect, {statedEntity}, std::nullopt},
    };
    for (const Case& c : cases) {
        authored->component.pointParent = c.parent;
        authored->points = c.points;
        EXPECT_EQ(authored->CH_Validate(), c.message);
    }
}

}  // namespace
