// Every tap script of scripts/ played headless; its dump lines must equal expected/<name>.jsonl.
//
// A script is {"level": path below the source root, "taps": [columns], "dt": seconds (1/60), "seed": n (1)}.
// With CUBEHOOK_PLAY_REGENERATE=1 in the environment the run writes the expected file instead (see README.md).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "levelbuilder/LevelDescription.h"
#include "play/HeadlessPlayer.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPlayDir = CUBEHOOK_PLAY_DIR;

// Runs while gtest registers the tests, before any test body, so a missing scripts folder throws
// there and not inside a test. Sorting is needed because directory order is unspecified.
std::vector<std::string> ScriptNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kPlayDir / "scripts"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened gives an empty list, the same as an empty file; the caller treats
// both as a failure.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class PlayScriptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PlayScriptTest, DumpsMatchTheExpectedFile) {
    const std::string name = GetParam();
    std::ifstream in(kPlayDir / "scripts" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    const LevelBuilder::Json script = LevelBuilder::Json::parse(text.str());

    Play::HeadlessOptions options;
    options.assetsRoot = CUBEHOOK_ASSETS_DIR;
    // level and taps must be present in the script, while dt and seed fall back to the defaults
    // already in options.
    options.levelFile = std::string(CUBEHOOK_SOURCE_DIR) + "/" + script.at("level").get<std::string>();
    options.taps = script.at("taps").get<std::vector<int>>();
    options.dt = script.value("dt", options.dt);
    options.seed = script.value("seed", options.seed);
    const Play::HeadlessResult result = Play::HeadlessPlayer::Run(options);

    // A logged error fails the test even if the dump matches.
    for (const std::string& error : result.errors) ADD_FAILURE() << "logged: " << error;
    EXPECT_EQ(result.tapsGiven, static_cast<int>(options.taps.size())) << "the level ended before the last tap";

    const fs::path expectedFile = kPlayDir / "expected" / (name + ".jsonl");
    const char* regenerate = std::getenv("CUBEHOOK_PLAY_REGENERATE");
    // Just the exact value 1 regenerates. The checks above have already run, so a run with logged
    // errors is still reported as failed.
    if (regenerate != nullptr && std::string(regenerate) == "1") {
        // Binary mode keeps the line ends as a bare '\n' on Windows too, so the file is the same
        // on each platform.
        std::ofstream out(expectedFile, std::ios::binary);
        for (const std::string& line : result.lines) out << line << '\n';
        std::cout << "wrote " << expectedFile.string() << '\n';
        return;
    }
    const std::vector<std::string> expected = ReadLines(expectedFile);
    ASSERT_FALSE(expected.empty()) << expectedFile.string() << " is missing or empty";
    for (std::size_t i = 0; i < std::max(expected.size(), result.lines.size()); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(i < result.lines.size() ? result.lines[i] : "(none)", i < expected.size() ? expected[i] : "(none)");
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlayScriptTest, ::testing::ValuesIn(ScriptNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Test names may hold only letters, digits and underscores, so "a-b"
                             // becomes "a_b". Two scripts that differ just in such characters
                             // would get the same name, which gtest refuses. The cast is needed
                             // because isalnum is undefined for negative char values.
                             std::string id = info.param;
                             std::replace_if(
                                 id.begin(), id.end(),
                                 [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
                             return id;
                         });
// Without this, gtest reports a failure when the scripts folder holds no script and the suite has
// no instances.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PlayScriptTest);

}  // namespace
