// Sampling touches and the mouse into finger states, frame by frame, through a headless host.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "base/Errors.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/testing/Host.h"
#include "input/FakeInput.h"
#include "input/FingerInput.h"
#include "input/FingerManagerMono.h"

namespace Tavro::Input {
namespace {

// One sixty-fourth is a power of two and therefore exact in binary floating point, so a duration
// made of whole frames can be compared with EXPECT_EQ instead of a tolerance.
constexpr float kDt = 1.0f / 64.0f;

// Compares the flags, position, duration and path length with their zero values. The id, oldPos
// and startPos are not compared, so a pass says nothing about them. The text in `when` names the
// sample in a failure message.
void ExpectEmpty(const Finger& f, const char* when) {
    EXPECT_FALSE(f.down) << when;
    EXPECT_FALSE(f.downThisFrame) << when;
    EXPECT_FALSE(f.upThisFrame) << when;
    EXPECT_EQ(f.pos, Engine::Vector2{}) << when;
    EXPECT_EQ(f.duration, 0.0f) << when;
    EXPECT_EQ(f.totalDelta, 0.0f) << when;
}

class FingerManager : public ::testing::Test {
protected:
    // Touch support has to be settled before the host exists, because the host takes its options
    // at construction.
    explicit FingerManager(bool touch = true) : host(Options(touch)) {}
    // The touch reader is static and would outlive the test that installed it, so it is cleared
    // after each test. The body runs before the host member is destroyed.
    ~FingerManager() override { FingerManagerMono::SetTouchReader(nullptr); }

    // Static because the constructor calls it while `host` is still being initialised.
    static Engine::Testing::HostOptions Options(bool touch) {
        Engine::Testing::HostOptions options;
        options.dt = kDt;
        options.touchSupported = touch;
        return options;
    }

    Engine::Testing::Host host;
};

// With touch support off, the manager samples the mouse, and the held button shows up as finger 0.
class FingerManagerMouse : public FingerManager {
protected:
    FingerManagerMouse() : FingerManager(false) {}
};

TEST_F(FingerManager, TapGivesDownThenUpThenTheEmptyState) {
    host.Step();  // the start-up hook makes the manager
    ASSERT_NE(FingerManagerMono::instance.Get(), nullptr);
    EXPECT_EQ(FingerManagerMono::instance->gameObject()->name, "[Tavro] FingerManagerMono");

    host.FingerDown(0, {100, 200});
    host.Step();
    // This is a copy of the state, so it must be read again after each step to see the next
    // sample.
    Finger f = FingerInput::Default();
    EXPECT_TRUE(f.downThisFrame);
    EXPECT_TRUE(f.down);
    EXPECT_EQ(f.pos, (Engine::Vector2{100, 200}));
    // The first sample of a touch has no earlier one to compare with, so the old and start
    // positions both equal the current one and the press counts as no movement.
    EXPECT_EQ(f.oldPos, f.pos);
    EXPECT_EQ(f.startPos, f.pos);

    host.FingerUp(0, {100, 200});
    host.Step();
    f = FingerInput::Default();
    EXPECT_TRUE(f.upThisFrame);
    EXPECT_FALSE(f.down);
    EXPECT_FALSE(f.downThisFrame);
    // The press sample adds no time and the lift sample adds one frame, so a tap spanning two
    // samples lasts exactly one kDt.
    EXPECT_EQ(f.duration, kDt);

    host.Step();
    ExpectEmpty(FingerInput::Default(), "the sample after the lift");
}

// A cancel gives the manager no lift to read. The trace is: down at (10, 10), moved to (40, 10),
// still down in the sample of the cancel, then a lift made up at (40, 10), then empty. Code
// waiting for upThisFrame therefore sees the end one sample late.
TEST_F(FingerManager, CancelledTouchStaysDownOneSampleThenIsLiftedAtItsLastPosition) {
    host.FingerDown(3, {10, 10});
    host.Step();
    host.FingerMove(3, {40, 10});
    host.Step();
    host.Script().FingerCancel(3);
    host.Step();
    Finger f = FingerInput::GetById(3);
    EXPECT_TRUE(f.down);
    EXPECT_FALSE(f.upThisFrame);

    host.Step();
    f = FingerInput::GetById(3);
    EXPECT_TRUE(f.upThisFrame);
    EXPECT_FALSE(f.down);
    EXPECT_EQ(f.pos, (Engine::Vector2{40, 10}));

    host.Step();
    ExpectEmpty(FingerInput::GetById(3), "after the synthesized lift");
}

// totalDelta is the length of the path, not the distance from the start. The move (10, 10) to (13,
// 14) is 5 long and (13, 14) to (13, 20) is 6, giving 11. Three samples make two frame times, as
// the press itself counts none.
TEST_F(FingerManagerMouse, HeldButtonGrowsDurationAndSumsTheMoves) {
    host.MouseDown({10, 10});
    host.Step();
    host.MouseMove({13, 14});
    host.Step();
    host.MouseMove({13, 20});
    host.Step();
    const Finger f = FingerInput::Default();
    EXPECT_EQ(f.id, 0);
    EXPECT_TRUE(f.down);
    EXPECT_FALSE(f.downThisFrame);
    EXPECT_FALSE(f.upThisFrame);
    EXPECT_FLOAT_EQ(f.duration, 2 * kDt);
    EXPECT_FLOAT_EQ(f.totalDelta, 5.0f + 6.0f);
    EXPECT_EQ(f.oldPos, (Engine::Vector2{13, 14}));
    EXPECT_EQ(f.startPos, (Engine::Vector2{10, 10}));
}

// After a reset, moves of a finger that is still held do not bring its state back, since no new
// press was seen. Its lift is still reported, so a reader can get upThisFrame without a
// downThisFrame since the reset.
TEST_F(FingerManager, ResetAllWhileHeldReadsEmptyUntilTheLiftIsReported) {
    host.FingerDown(0, {50, 50});
    host.Step();
    FingerInput::ResetAll();
    for (int i = 0; i < 2; ++i) {
        host.FingerMove(0, {60.0f + static_cast<float>(i), 50});
        host.Step();
        ExpectEmpty(FingerInput::Default(), "held after the reset");
    }
    host.FingerUp(0, {70, 50});
    host.Step();
    const Finger f = FingerInput::Default();
    EXPECT_TRUE(f.upThisFrame);
    EXPECT_FALSE(f.down);
}

// Both fingers are held during the reset, so both old touches are to be ignored. Ignoring finger 3
// must not depend on its place in the touch list nor spill over to the new press of finger 0.
TEST_F(FingerManager, FingerHeldAcrossResetAllDoesNotHideANewFingerZero) {
    host.FingerDown(0, {100, 100});
    host.FingerDown(3, {300, 300});
    host.Step();
    FingerInput::ResetAll();
    // Finger 0 lifts and presses again within one frame, so its touch stays listed before finger 3's.
    host.FingerUp(0, {100, 100});
    host.FingerDown(0, {100, 100});
    host.FingerMove(3, {310, 300});
    host.Step();
    EXPECT_TRUE(FingerInput::Default().downThisFrame);

    host.FingerMove(0, {120, 100});
    host.FingerMove(3, {320, 300});
    host.Step();
    const Finger f = FingerInput::Default();
    EXPECT_TRUE(f.down);
    EXPECT_EQ(f.startPos, (Engine::Vector2{100, 100}));
    // Finger 0 went from x = 100 to 120. The 10 pixel moves of finger 3 must not be mixed in.
    EXPECT_FLOAT_EQ(f.totalDelta, 20.0f);
}

TEST_F(FingerManager, FailingTouchReadIsLoggedAndTheOtherTouchesAreRead) {
    // The index is a place in the touch list, not a finger id: index 0 fails here, while finger 2
    // is still read from a later place.
    FingerManagerMono::SetTouchReader([](int index) -> Engine::Touch {
        if (index == 0) throw std::runtime_error("touch 0 is gone");
        return Engine::Input::GetTouch(index);
    });
    host.FingerDown(1, {10, 10});
    host.FingerDown(2, {20, 20});
    host.Step();
    const auto lines = host.LogLinesContaining("[Tavro] FingerManagerMono Exception", Engine::LogType::Error);
    ASSERT_EQ(lines.size(), 1u);
    // The exception text follows the prefix with no separator, and the match is exact.
    EXPECT_EQ(lines[0], "[Tavro] FingerManagerMono Exceptiontouch 0 is gone");
    EXPECT_TRUE(FingerInput::GetById(2).downThisFrame);
}

// A default-order component reads the sample of its own frame: the manager runs before it.
class SampleProbe : public Engine::SceneComponent {
public:
    // Static, so the test can read it without holding the component. It keeps its content between
    // tests and has to be cleared before use.
    static inline std::vector<bool> seen;
    void Update() override { seen.push_back(FingerInput::Default().downThisFrame); }
};

TEST_F(FingerManager, DefaultOrderComponentsSeeTheSampleOfTheirFrame) {
    SampleProbe::seen.clear();
    Engine::GameObject::Create("probe")->AddComponent<SampleProbe>();
    host.Step();
    host.FingerDown(0, {1, 1});
    host.Step();
    host.Step();
    // The finger stays down in the third step, but downThisFrame belongs to the first sample of a
    // touch only, hence false, true, false.
    EXPECT_EQ(SampleProbe::seen, (std::vector<bool>{false, true, false}));
}

// A scripted finger carries id -1 until SetDefault stores it in the slot of finger 0. The move
// from (5, 5) to (8, 9) is 5 long. inputStartedOnUI keeps the value given at the press, while onUI
// follows the latest move.
TEST_F(FingerManager, ScriptedFingerSetAsDefaultReadsBackAsFingerZeroUntilTheNextSample) {
    host.Step();
    Finger scripted = FakeInput::StartWithDownThisFrame({5, 5}, false);
    FakeInput::MoveFinger(scripted, {8, 9}, true);
    EXPECT_EQ(scripted.id, -1);
    EXPECT_FLOAT_EQ(scripted.totalDelta, 5.0f);
    EXPECT_EQ(scripted.oldPos, (Engine::Vector2{5, 5}));
    EXPECT_FALSE(scripted.inputStartedOnUI);
    EXPECT_TRUE(scripted.onUI);

    FingerInput::SetDefault(scripted);
    const Finger read = FingerInput::Default();
    EXPECT_EQ(read.id, 0);
    EXPECT_EQ(read.pos, (Engine::Vector2{8, 9}));

    // Still down with no touch behind it: the next sample lifts it where it is.
    host.Step();
    EXPECT_TRUE(FingerInput::Default().upThisFrame);
    EXPECT_EQ(FingerInput::Default().pos, (Engine::Vector2{8, 9}));

    // Works on the test's own Finger, not on the manager's state. Ending at the current position
    // sets oldPos to pos and drops the summed path from 5 to 0.
    FakeInput::EndWithUpThisFrame(scripted, false);
    EXPECT_TRUE(scripted.upThisFrame);
    EXPECT_FALSE(scripted.down);
    EXPECT_EQ(scripted.oldPos, scripted.pos);
    EXPECT_EQ(scripted.totalDelta, 0.0f);
}

// A plain TEST without a host: no start-up hook runs, so there is no manager instance and both
// calls throw instead of returning an empty finger.
TEST(FingerInputWithoutManager, FailsWithNullReference) {
    EXPECT_THROW((void)FingerInput::Default(), NullReferenceError);
    EXPECT_THROW(FingerInput::ResetAll(), NullReferenceError);
}

}  // namespace
}  // namespace Tavro::Input
