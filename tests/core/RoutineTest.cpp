// Routine stepping (nested sequences, one-step waits, the stock Wait and Animate) and the one-call engine host.

#include "core/Routine.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "core/EasyCoroutine.h"
#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/Time.h"
#include "engine/testing/Host.h"

using Engine::Enumerator;
using Tavro::Core::EasyCoroutine;
using Tavro::Core::Routine;
using ::testing::ElementsAre;

namespace {

using Trace = std::vector<std::string>;

/// Routines read the engine's frame time; these tests set it by hand instead of stepping frames.
class RoutineTest : public ::testing::Test {
protected:
    // 0.125 is exact in binary, so sums such as four steps making 0.5 carry no rounding error and
    // the step counts below are reliable.
    void SetUp() override { Engine::detail::Clock().delta = 0.125f; }
    // The clock is shared state outside the fixture, so it is put back for whatever test runs
    // next.
    void TearDown() override { Engine::detail::Clock().delta = 0.0f; }

    /// Steps until the routine ends (at most 100 steps) and gives the Update that ended it, counted from 1.
    static int StepsToEnd(Routine& routine) {
        // The bound keeps a routine that never ends from hanging the test; it then shows as -1.
        for (int step = 1; step <= 100; ++step)
            if (routine.Update()) return step;
        return -1;
    }
};

// The name is taken by value so that it lives in the coroutine across suspensions, while the trace
// is a reference and must outlive the routine. Two yields need three advances, the last of which
// records the end.
Enumerator Leaf(Trace& trace, std::string name, int yields) {
    for (int i = 0; i < yields; ++i) {
        trace.push_back(name + std::to_string(i));
        co_yield nullptr;
    }
    trace.push_back(name + " end");
}

Enumerator Middle(Trace& trace) {
    trace.push_back("middle start");
    // Yields the inner sequence itself, which makes the Routine step that one until it ends before
    // this one goes on.
    co_yield Leaf(trace, "inner", 2);
    trace.push_back("middle end");
}

Enumerator Root(Trace& trace) {
    trace.push_back("root start");
    co_yield Middle(trace);
    trace.push_back("root end");
}

// Three nested levels show both directions. Going down costs one step per level, but coming back
// up costs none: in the fifth step the leaf ends, and the middle and root run to their ends within
// the same Update.
TEST_F(RoutineTest, DeepestSequenceStepsFirstAndParentsGoOnInTheStepItEnds) {
    Trace trace;
    Routine routine(Root(trace));
    EXPECT_TRUE(trace.empty()) << "nothing runs before the first Update";

    std::vector<Trace> steps;
    std::vector<bool> results;
    for (int i = 0; i < 5; ++i) {
        // Clearing before each Update leaves only the entries of that single step to be stored.
        trace.clear();
        results.push_back(routine.Update());
        steps.push_back(trace);
    }
    // A yielded sequence is first advanced in the step after the one that yielded it.
    EXPECT_THAT(steps, ElementsAre(Trace{"root start"}, Trace{"middle start"}, Trace{"inner0"}, Trace{"inner1"},
                                   Trace{"inner end", "middle end", "root end"}));
    EXPECT_THAT(results, ElementsAre(false, false, false, false, true));
    EXPECT_TRUE(routine.done);
    EXPECT_TRUE(routine.Update()) << "an ended routine keeps answering that it ended";
    EXPECT_TRUE(routine.Update());
}

TEST_F(RoutineTest, ValuesThatAreNoSequenceWaitExactlyOneStep) {
    struct Case {
        const char* name;
        // A plain function pointer admits only lambdas without captures, so the coroutines depend
        // on no closure object; the flag comes in by reference and must outlive the routine.
        Enumerator (*make)(bool& after);
    };
    const Case cases[] = {
        {"nothing", [](bool& after) -> Enumerator {
             co_yield nullptr;
             after = true;
         }},
        {"number", [](bool& after) -> Enumerator {
             co_yield 3;
             after = true;
         }},
        {"timed wait", [](bool& after) -> Enumerator {
             co_yield Engine::WaitSeconds{5.0f};  // the engine's scheduler waits; a Routine does not
             after = true;
         }},
    };
    for (const Case& c : cases) {
        bool after = false;
        Routine routine(c.make(after));
        EXPECT_FALSE(routine.Update()) << c.name;
        EXPECT_FALSE(after) << c.name;
        EXPECT_TRUE(routine.Update()) << c.name;
        EXPECT_TRUE(after) << c.name;
    }
}

// The flag shows the moment at which the parent goes on after the nested wait.
Enumerator WaitThenFlag(float seconds, bool& flag) {
    co_yield Routine::Wait(seconds);
    flag = true;
}

TEST_F(RoutineTest, WaitCountsScaledFrameTimeFromItsFirstAdvance) {
    // dt 0.125: the root yields the wait in step 1; the wait yields in steps 2 to 5 (0.125 .. 0.5 elapsed) and
    // ends at its fifth advance, in step 6, where the root goes on and ends.
    bool flag = false;
    Routine routine(WaitThenFlag(0.5f, flag));
    for (int step = 1; step <= 5; ++step) {
        EXPECT_FALSE(routine.Update()) << "step " << step;
        EXPECT_FALSE(flag) << "step " << step;
    }
    EXPECT_TRUE(routine.Update());
    EXPECT_TRUE(flag);

    Routine zero(WaitThenFlag(0.0f, flag));
    // The flag is already set from the first routine, so only the step count tells anything here.
    EXPECT_EQ(StepsToEnd(zero), 2) << "Wait(0) ends at its first advance, in the step after the yield";
}

// Progress is elapsed time over duration, capped at 1. With 0.3 the third step has 0.375 elapsed,
// which would give 1.25 and is reported as 1. A duration of zero or less reports nothing.
TEST_F(RoutineTest, AnimateReportsRisingProgressEndingAtOne) {
    struct Case {
        const char* name;
        float duration;
        std::vector<float> progress;
    };
    const Case cases[] = {
        {"whole steps", 0.5f, {0.25f, 0.5f, 0.75f, 1.0f}},
        {"last step clamped", 0.3f, {0.125f / 0.3f, 0.25f / 0.3f, 1.0f}},
        {"zero duration", 0.0f, {}},
        {"negative duration", -1.0f, {}},
    };
    for (const Case& c : cases) {
        std::vector<float> seen;
        Routine routine(Routine::Animate(c.duration, [&seen](float p) { seen.push_back(p); }));
        // One step per report plus one in which the routine ends: 0.5 seconds give 4 reports and 5
        // steps, and zero duration gives none and 1 step.
        EXPECT_EQ(StepsToEnd(routine), static_cast<int>(c.progress.size()) + 1) << c.name;
        ASSERT_EQ(seen.size(), c.progress.size()) << c.name;
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], c.progress[i]) << c.name << " " << i;
    }
}

// Construction accepts an empty sequence or action; the failure comes only from the Update that
// needs it.
TEST_F(RoutineTest, NullRootOrActionFailsAtTheStepThatUsesIt) {
    Routine empty{Enumerator()};
    EXPECT_THROW(empty.Update(), NullReferenceError);

    Routine noActionNoCall(Routine::Animate(0.0f, nullptr));
    EXPECT_TRUE(noActionNoCall.Update()) << "a zero duration never reaches the action";
    Routine noAction(Routine::Animate(1.0f, nullptr));
    EXPECT_THROW(noAction.Update(), NullReferenceError);
}

// The failure sits behind a yield, so it arises in the middle of a sequence and not at its first
// advance.
Enumerator Throws() {
    co_yield nullptr;
    throw std::runtime_error("step failed");
}
Enumerator AfterFailure(bool& resumed) {
    co_yield Throws();
    resumed = true;
}

// Step 1 yields the nested sequence, step 2 runs it to its own yield, and step 3 throws out of
// Update without resuming the parent. The failed sequence counts as ended, so step 4 continues the
// parent and finishes.
TEST_F(RoutineTest, AFailingNestedSequenceEndsAndItsParentGoesOnAtTheNextStep) {
    bool resumed = false;
    Routine routine(AfterFailure(resumed));
    EXPECT_FALSE(routine.Update());
    EXPECT_FALSE(routine.Update());
    EXPECT_THROW(routine.Update(), std::runtime_error);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(routine.Update());
    EXPECT_TRUE(resumed);
}

// ---- EasyCoroutine ---------------------------------------------------------------------------------------------

Enumerator CountFrames(int& frames) {
    // Endless on purpose: the counter stops only when something else stops the routine.
    for (;;) {
        ++frames;
        co_yield nullptr;
    }
}

// Shared by both tests below so that they start with the same asset root.
Engine::Testing::HostOptions HostOptions() {
    Engine::Testing::HostOptions options;
    options.assetsRoot = std::string(CUBEHOOK_SOURCE_DIR) + "/tests/core/assets";
    return options;
}

// Run makes the first advance itself and returns true while the routine still goes on, so two
// further frames give 3. After the load a kept host adds two more for 5; otherwise the component
// is gone and the count stays at 3.
TEST(EasyCoroutineTest, RunsOnANamedHostThatSurvivesSceneLoadsOnlyWhenAsked) {
    for (bool keep : {true, false}) {
        Engine::Testing::Host host(HostOptions());
        int frames = 0;
        EXPECT_TRUE(EasyCoroutine::Run(CountFrames(frames), keep));
        EXPECT_EQ(frames, 1) << "the first advance runs inside Run";
        host.Step(2);
        EXPECT_EQ(frames, 3);
        ASSERT_NE(Engine::FindFirst<EasyCoroutine>(), nullptr);
        EXPECT_EQ(Engine::FindFirst<EasyCoroutine>()->gameObject()->name, "EasyCoroutine");

        ASSERT_TRUE(host.LoadScene("Blank"));
        host.Step(2);
        EXPECT_EQ(Engine::FindFirst<EasyCoroutine>() != nullptr, keep) << "keep " << keep;
        EXPECT_EQ(frames, keep ? 5 : 3) << "keep " << keep;
    }
}

// Here the wait is the root, so it ends at its first advance inside Run, and the result is false.
// The component made for it is not removed on that account.
TEST(EasyCoroutineTest, HostStaysAfterTheRoutineEnded) {
    Engine::Testing::Host host(HostOptions());
    EXPECT_FALSE(EasyCoroutine::Run(Routine::Wait(0.0f), false)) << "ended in its first advance";
    host.Step(3);
    EXPECT_NE(Engine::FindFirst<EasyCoroutine>(), nullptr);
}

}  // namespace
