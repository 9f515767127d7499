// The automation's command line: tap scripts and the split between its options and the desktop player's.

#include <gtest/gtest.h>

#include <vector>

#include "play/HeadlessPlayer.h"

namespace {

using Play::HeadlessPlayer;

// An empty text is a valid script without taps, distinct from nullopt, which means a rejected one.
// Order and repeated columns are kept. The last case has only digits but does not fit a 32-bit
// int.
TEST(TapScriptTest, ReadsColumnListsAndRejectsAnythingElse) {
    const struct {
        const char* text;
        std::optional<std::vector<int>> taps;
    } cases[] = {
        {"", std::vector<int>{}},
        {"3", std::vector<int>{3}},
        {"0,5,12,0", std::vector<int>{0, 5, 12, 0}},
        {"1,,2", std::nullopt},
        {"1,", std::nullopt},
        {",1", std::nullopt},
        {"-1", std::nullopt},
        {"1 2", std::nullopt},
        {"x", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto taps = HeadlessPlayer::ParseTaps(c.text, error);
        EXPECT_EQ(taps, c.taps);
        // The error text is set exactly when parsing fails, so callers can rely on either sign.
        EXPECT_EQ(error.empty(), c.taps.has_value());
    }
}

TEST(AutomationArgumentsTest, TakesItsOwnOptionsAndLeavesThePlayersInOrder) {
    // The two kinds of option are interleaved on purpose: an option that is passed on must keep
    // its value next to it, as --scene does with Level_02, while those consumed here take theirs
    // along.
    const char* arguments[] = {"--scene", "Level_02", "--headless", "--taps", "1,2", "--dt", "0.02",
                               "--seed", "7",     "--dev",      "--dump-json", "--level-file", "a.level.json", "--press-result", "2"};
    std::string error;
    const auto parsed = HeadlessPlayer::ParseArguments(arguments, {}, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_TRUE(parsed->headless);
    EXPECT_TRUE(parsed->dumpJson);
    EXPECT_TRUE(parsed->scripted);
    EXPECT_EQ(parsed->options.taps, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(parsed->options.dt, 0.02f);
    EXPECT_EQ(parsed->options.seed, 7u);
    EXPECT_EQ(parsed->options.levelFile, "a.level.json");
    EXPECT_EQ(parsed->options.resultPresses, 2);
    // Copied to std::string so that the comparison is by text.
    const std::vector<std::string> rest(parsed->rest.begin(), parsed->rest.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"--scene", "Level_02", "--dev"}));

    const char* plain[] = {"--level-file", "b.level.json", "--offscreen"};
    const auto window = HeadlessPlayer::ParseArguments(plain, {}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_FALSE(window->headless);
    EXPECT_FALSE(window->scripted);  // a level file alone also plays in the window
}

TEST(AutomationArgumentsTest, RejectsMissingAndBadValues) {
    // Covers absent values, values of the wrong form and values out of range. 4294967296 is 2^32,
    // one more than a 32-bit unsigned seed can hold, and "inf" reads as a float but is no usable
    // time step.
    const std::vector<std::vector<const char*>> cases = {
        {"--taps"}, {"--level-file"}, {"--dt", "0"}, {"--dt", "-0.1"}, {"--dt", "fast"}, {"--dt", "inf"},
        {"--seed", "-1"}, {"--seed", "4294967296"}, {"--taps", "1;2"}, {"--press-result", "-1"}, {"--press-result", "x"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.front() + std::string(" ") + (arguments.size() > 1 ? arguments[1] : ""));
        std::string error;
        EXPECT_FALSE(HeadlessPlayer::ParseArguments(arguments, {}, error));
        // The message must name the option at fault, because a command line may hold several.
        EXPECT_NE(error.find(arguments.front()), std::string::npos) << error;
    }
}

}  // namespace
