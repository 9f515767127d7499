/*
 * Checks how Application picks its data folder and how it passes focus, pause and quit notices on
 * to subscribers. Its state is static and shared by all tests in the process, so each test resets
 * it before use. The path test also puts the environment in place first, through guards that
 * restore the old values when the scope ends.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::Application;

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string because the pointer getenv returns may no longer hold the old value
        // after setenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // A variable that was unset before is unset again rather than left empty.
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the callers pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// A null field means not set, neither by SetDataPath nor in the environment.
struct DataPathCase {
    const char* overridePath;
    const char* dataDir;
    const char* xdg;
    const char* expected;
};

class ApplicationDataPathTest : public ::testing::TestWithParam<DataPathCase> {};

TEST_P(ApplicationDataPathTest, FollowsOverrideThenEnvironment) {
    const DataPathCase& c = GetParam();
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv dataDir("CUBEHOOK_DATA_DIR", c.dataDir);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    Application::ResetForTests();
    if (c.overridePath) Application::SetDataPath(c.overridePath);
    EXPECT_EQ(Application::DataPath(), c.expected);
    Application::ResetForTests();
}

// From weakest to strongest: HOME, XDG_DATA_HOME, CUBEHOOK_DATA_DIR, SetDataPath. The first two
// get a subfolder appended, the last two are used as they are. An empty XDG_DATA_HOME counts as
// unset.
INSTANTIATE_TEST_SUITE_P(
    Sources, ApplicationDataPathTest,
    ::testing::Values(DataPathCase{nullptr, nullptr, nullptr, "/home/player/.local/share/cubehook"},
                      DataPathCase{nullptr, nullptr, "", "/home/player/.local/share/cubehook"},
                      DataPathCase{nullptr, nullptr, "/xdg", "/xdg/cubehook"},
                      DataPathCase{nullptr, "/data", "/xdg", "/data"},
                      DataPathCase{"/forced", "/data", "/xdg", "/forced"}));

TEST(ApplicationTest, NoticesRaiseTheirEventsAndQuitOnlyOnce) {
    Application::ResetForTests();
    std::vector<std::string> seen;
    (void)Application::FocusChanged().Subscribe([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    (void)Application::PauseChanged().Subscribe([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    (void)Application::Quitting().Subscribe([&] { seen.push_back("quit"); });

    Application::NotifyFocus(false);
    Application::NotifyPause(true);
    Application::NotifyPause(false);
    Application::NotifyQuit();
    // The second notice must add nothing to the list, so quit handlers run once.
    Application::NotifyQuit();
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "resume", "quit"}));
    EXPECT_FALSE(Application::IsFocused());

    // The handlers hold `seen` by reference, so they must be gone before it goes out of scope.
    Application::ResetForTests();
    Application::NotifyFocus(true);
    EXPECT_EQ(seen.size(), 4u);  // handlers are dropped by the reset
    EXPECT_TRUE(Application::IsFocused());
}

}  // namespace
