/*
 * Checks a timer that adds up time steps either clamped at its duration or looping around it.
 * Cases feed step lists to Update or UpdateLooped and compare the returned flags and the time left
 * in the public field. The two calls report differently: the clamped one turns true one call later
 * than Done, the looping one in the call that reaches the duration.
 */
#include "core/Timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Tavro::Core::Timer;

struct UpdateCase {
    const char* name;
    float duration;
    bool looped;
    std::vector<float> steps;
    std::vector<bool> results;
    float elapsedAfter;
};

TEST(TimerTest, UpdateAndUpdateLooped) {
    const UpdateCase cases[] = {
        // The reaching call returns false; only later calls return true.
        {"clamped", 1.0f, false, {0.5f, 0.5f, 0.5f, 0.5f}, {false, false, true, true}, 1.0f},
        {"clamped overshoot", 1.0f, false, {0.75f, 0.75f}, {false, false}, 1.0f},
        {"clamped zero duration", 0.0f, false, {0.25f, 0.25f}, {true, true}, 0.0f},
        // The reaching call itself returns true and the surplus remains.
        {"looped surplus", 0.5f, true, {1.3f}, {true}, 0.3f},
        {"looped", 0.5f, true, {0.25f, 0.25f, 0.25f}, {false, true, false}, 0.25f},
        {"looped zero duration", 0.0f, true, {0.25f, 0.25f}, {true, true}, 0.0f},
    };
    for (const auto& c : cases) {
        Timer timer(c.duration);
        std::vector<bool> results;
        for (float dt : c.steps) results.push_back(c.looped ? timer.UpdateLooped(dt) : timer.Update(dt));
        EXPECT_EQ(results, c.results) << c.name;
        EXPECT_NEAR(timer.timer, c.elapsedAfter, 1e-6f) << c.name;
        // Neither mode may leave more elapsed time than the duration, so 1.3 over 0.5 has to lose
        // two whole periods in one call.
        EXPECT_LE(timer.timer, std::max(c.duration, 0.0f)) << c.name;
    }
}

TEST(TimerTest, DoneTurnsTrueOnTheReachingCall) {
    Timer timer(1.0f);
    EXPECT_FALSE(timer.Update(1.0f));
    // Done looks at the state after the call, so it is true although that Update returned false.
    EXPECT_TRUE(timer.Done());
    timer.Restart();
    EXPECT_FALSE(timer.Done());
    EXPECT_EQ(timer.duration, 1.0f);
}

TEST(TimerTest, NormalizedTimeAndText) {
    Timer zero(0.0f);
    // Zero duration counts as complete instead of dividing zero by zero.
    EXPECT_EQ(zero.NormalizedTime(), 1.0f);
    Timer timer(2.0f);
    // Writing the field directly reaches values such as 5 of 2 that the clamped Update would not
    // leave behind.
    timer.timer = 0.5f;
    EXPECT_EQ(timer.NormalizedTime(), 0.25f);
    EXPECT_EQ(timer.ToString(), "0.5/2");
    timer.timer = 5.0f;
    EXPECT_EQ(timer.NormalizedTime(), 1.0f);
    timer.timer = -1.0f;
    EXPECT_EQ(timer.NormalizedTime(), -0.5f);  // no lower clamp
    timer.timer = 0.1f;
    EXPECT_EQ(timer.ToString(), "0.1/2");  // shortest form, not 0.100000001
}

}  // namespace
