/*
 * Verifies how local developer settings are read from a JSON file and how failures are reported.
 * Tests write a file into the fixture's data directory and pass it to ReadFile directly, or to Get
 * through an environment variable. ReadFile gives no value for an absent file and throws on a
 * malformed one, whereas Get turns that failure into a warning and empty settings. Messages name
 * the file and field but must not contain what the file holds.
 */
#include "devui/BuildSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "DevUITestFixture.h"

namespace {

using Tavro::DevelopmentUI::BuildSettings;
using ::testing::HasSubstr;
using ::testing::Not;

class BuildSettingsTest : public DevUITesting::DevUIFixture {
protected:
    // The temporary stream is destroyed at the end of its statement, so the text is flushed and
    // the file closed before the path is returned. A second call replaces the same file.
    std::string Write(const std::string& text) {
        const std::string path = (dataDir_ / "local.settings.json").string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Runs after failed assertions too, so the variable cannot point later tests at this test's
    // file.
    void TearDown() override {
        unsetenv("CUBEHOOK_LOCAL_SETTINGS");
        DevUIFixture::TearDown();
    }
};

// The unknown key beside the object is ignored, and the salt accepts hex digits in both cases:
// "00ffAB" becomes the bytes 00, ff and ab.
TEST_F(BuildSettingsTest, ReadsEveryValueOfTheDevuiObject) {
    const auto settings = BuildSettings::ReadFile(Write(R"({"other": 1, "devui": {
        "accessPassPhrase": "phrase", "accessSaltHex": "00ffAB", "accessHash": "hash",
        "ftpServer": "127.0.0.1:2121", "ftpUserName": "user", "ftpPassword": "pw", "ftpUseTls": true}})"));
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->accessPassPhrase, "phrase");
    EXPECT_EQ(settings->accessSalt, (std::vector<std::uint8_t>{0x00, 0xff, 0xab}));
    EXPECT_EQ(settings->accessHash, "hash");
    EXPECT_EQ(settings->ftpServer, "127.0.0.1:2121");
    EXPECT_EQ(settings->ftpUserName, "user");
    EXPECT_EQ(settings->ftpPassword, "pw");
    EXPECT_TRUE(settings->ftpUseTls);
    EXPECT_TRUE(settings->HasAccessCheck());
}

// An absent file and an incomplete object differ: the first gives no value at all, the second
// gives settings in which only the named field is filled.
TEST_F(BuildSettingsTest, MissingFileOrObjectGivesEmptySettings) {
    EXPECT_FALSE(BuildSettings::ReadFile((dataDir_ / "absent.json").string()).has_value());
    const auto empty = BuildSettings::ReadFile(Write(R"({"devui": {"ftpServer": "host"}})"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_FALSE(empty->HasAccessCheck());
    EXPECT_EQ(empty->ftpServer, "host");
}

TEST_F(BuildSettingsTest, MalformedFilesNameTheFieldButNeverAValue) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // The rows cover broken syntax, a wrong type, a character that is no hex digit, an odd number
    // of digits and a non-object. Each text carries the marker value, sometimes outside the faulty
    // field.
    const Case cases[] = {
        {R"({"devui": {"ftpPassword": "s3cret-value" "x"}})", "byte"},
        {R"({"devui": {"ftpPassword": 5}, "z": "s3cret-value"})", "devui.ftpPassword"},
        {R"({"devui": {"accessSaltHex": "0g", "ftpPassword": "s3cret-value"}})", "devui.accessSaltHex"},
        {R"({"devui": {"accessSaltHex": "001", "ftpPassword": "s3cret-value"}})", "devui.accessSaltHex"},
        {R"({"devui": {"ftpUseTls": "s3cret-value"}})", "devui.ftpUseTls"},
        {R"({"devui": "s3cret-value"})", "\"devui\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string path = Write(c.text);
        try {
            (void)BuildSettings::ReadFile(path);
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr(path));
            EXPECT_THAT(error.what(), HasSubstr(c.mentions));
            // Looks for the start of the marker only, so even a shortened quotation of the value
            // would be noticed.
            EXPECT_THAT(error.what(), Not(HasSubstr("s3cret")));
        }
    }
}

// The pass phrase itself is well formed and only the salt is broken, yet the pass phrase comes
// back empty: one bad field discards the whole file.
TEST_F(BuildSettingsTest, GetFailsClosedOnABrokenFileAndWarnsWithoutTheValue) {
    const std::string path = Write(R"({"devui": {"accessPassPhrase": "s3cret-value", "accessSaltHex": "zz"}})");
    setenv("CUBEHOOK_LOCAL_SETTINGS", path.c_str(), 1);
    std::vector<std::string> lines;
    // Subscribed before Get so that its warning is caught, and removed before the assertions
    // because the callback refers to the local list.
    const auto id = Engine::Log::Subscribe(
        [&](const std::string& message, const std::string&, Engine::LogType) { lines.push_back(message); });
    // Follows setenv so that the next Get reads through the new path.
    BuildSettings::Reset();
    const auto& settings = BuildSettings::Get();
    Engine::Log::Unsubscribe(id);
    EXPECT_TRUE(settings.accessPassPhrase.empty());
    EXPECT_FALSE(settings.HasAccessCheck());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr(path));
    EXPECT_THAT(lines[0], Not(HasSubstr("s3cret")));
}

}  // namespace
