/*
 * Exercises the random generator in both of its forms: separate Random objects that each hold
 * their own state, and the static calls that share one default stream seeded by InitState. Several
 * tests compare draws taken from states that should match, so the number and order of calls before
 * a comparison is part of what is tested. The others pin exact outputs or sample many times to
 * check the ends of a range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

using Engine::Random;

namespace {

// Takes the generator by reference, so its state moves on by n outputs and a second call continues
// where the first stopped.
std::vector<std::uint32_t> Draw(Random& random, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(random.NextUInt());
    return out;
}

TEST(MathRandom, SequencesRepeatForASeed) {
    Random a(1234);
    Random b(1234);
    Random c(1235);
    const auto first = Draw(a, 50);
    EXPECT_EQ(first, Draw(b, 50));
    EXPECT_NE(first, Draw(c, 50));
    // By now a is 50 outputs past its start, so equality after this shows that Seed resets the
    // whole state.
    a.Seed(1234);
    EXPECT_EQ(first, Draw(a, 50));
}

TEST(MathRandom, OutputIsPinnedAcrossMachines) {
    // Reference values of xorshift128 with this seeding, computed independently of this code: a change here
    // changes every seeded layout and replay.
    Random random(42);
    for (const std::uint32_t value : {4076870683u, 2922739962u, 1700172395u, 2620808347u})
        EXPECT_EQ(random.NextUInt(), value);
    Random zero(0);
    EXPECT_NE(zero.NextUInt() | zero.NextUInt(), 0u);  // a zero seed must not give the stuck all-zero state
}

TEST(MathRandom, StateRoundTrips) {
    Random random(7);
    (void)Draw(random, 10);
    const Random::State saved = random.GetState();
    // The snapshot was taken ten outputs in, so a restore that merely reseeded with 7 would give
    // different values.
    const auto next = Draw(random, 20);
    random.SetState(saved);
    EXPECT_EQ(Draw(random, 20), next);
    // SetState has to replace the all-zero state just as seeding does. ORing two outputs lets one
    // of them be zero legitimately.
    random.SetState({0, 0, 0, 0});
    EXPECT_NE(random.NextUInt() | random.NextUInt(), 0u);
}

TEST(MathRandom, RangesStayInBoundsAndCoverThem) {
    struct Case {
        int min, max;
        int lowest, highest;
    };
    const Case cases[] = {
        {0, 6, 0, 5},
        {-3, 2, -3, 1},
        {5, 5, 5, 5},
        {5, 2, 3, 5},  // reversed: (max, min]
    };
    for (const auto& c : cases) {
        Random random(99);
        // Both extremes start outside the expected range. For {0, 6} lo starts at 6 and hi at -1,
        // so neither can match its bound unless a draw reached it.
        int lo = c.highest + 1, hi = c.lowest - 1;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.NextRange(c.min, c.max);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_EQ(lo, c.lowest) << c.min << ".." << c.max;
        EXPECT_EQ(hi, c.highest) << c.min << ".." << c.max;
    }
    Random wide(3);
    // The width of this range is 4294967295, which overflows int if max - min is taken in signed
    // arithmetic. The results are not compared with anything.
    for (int i = 0; i < 100; ++i) (void)wide.NextRange(-2147483647 - 1, 2147483647);
}

TEST(MathRandom, FloatsAreInclusive) {
    Random random(5);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.NextValue();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = random.NextRange(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
        ASSERT_LE(random.NextInsideUnitCircle().SqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_LE(random.NextInsideUnitSphere().SqrMagnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(random.NextOnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
}

TEST(MathRandom, DefaultStreamRepeatsAfterInitState) {
    Random::InitState(2024);
    const int a = Random::Range(0, 1000);
    const float b = Random::Range(0.0f, 1.0f);
    const float c = Random::Value();
    Random::InitState(2024);
    EXPECT_EQ(Random::Range(0, 1000), a);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), b);
    EXPECT_EQ(Random::Value(), c);
    // Ties the static stream to the instance calls: a was the first draw after InitState(2024), so
    // the first draw of a generator seeded alike must equal it.
    Random mirror(2024);
    EXPECT_EQ(mirror.NextRange(0, 1000), a);
}

}  // namespace
