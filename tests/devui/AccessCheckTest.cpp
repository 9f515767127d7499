/*
 * Covers the check that unlocks the developer console, from the text functions up to the stored
 * login state. A typed code is turned into a check value with a pass phrase and salt, then
 * compared with the expected one. AccessCodeCheck keeps the three settings and the last result,
 * and DevUIAccess takes them from BuildSettings. Missing settings must lead to a refusal, never to
 * an open console.
 */
#include "devui/AccessCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DevUITestFixture.h"
#include "base/Errors.h"

namespace {

using Tavro::DevelopmentUI::AccessCheck;
using Tavro::DevelopmentUI::AccessCodeCheck;
using Tavro::DevelopmentUI::BuildSettings;
using Tavro::DevelopmentUI::DevUIAccess;

const std::vector<std::uint8_t> kSalt = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66,
                                         0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc};
constexpr const char* kPassPhrase = "testpassphrase-20chr";
// Belongs to the code "12345678" under the pass phrase and salt above; changing one of those two
// makes this value wrong. The console tests use the same set.
constexpr const char* kRightHash = "VzS30mwGTopDf+qzx/45s79nWAZce44wbmIUYMGncGU=";

TEST(AccessCheckTest, EncryptGivesTheKnownCheckValues) {
    struct Case {
        const char* text;
        const char* expected;
    };
    for (const Case& c : {Case{"12345678", kRightHash}, Case{"", "bOMaIxBXXoXGB3Nfr6rFMw=="}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AccessCheck::Encrypt(c.text, kPassPhrase, kSalt), c.expected);
    }
    // Changing only the last digit must change the result.
    EXPECT_NE(AccessCheck::Encrypt("12345679", kPassPhrase, kSalt), kRightHash);
}

TEST(AccessCheckTest, TextIsEncodedAsUtf16LittleEndian) {
    struct Case {
        std::string utf8;
        // The expected texts contain zero bytes, so they are built with an explicit length; a bare
        // literal would end at the first one. Split literals keep an escape from swallowing the
        // next character, as "\0" followed by "1" would become one octal escape.
        std::string utf16;
    };
    // The pair for U+1F600 comes from 0x1F600 - 0x10000 = 0xF600: the upper ten bits 0x3D give
    // D83D, the lower 0x200 give DE00, each stored low byte first. In the invalid inputs each
    // rejected byte yields its own U+FFFD.
    const Case cases[] = {
        {"A1", std::string("A\0" "1\0", 4)},
        {"\xC3\xA9", std::string("\xE9\x00", 2)},                   // é
        {"\xE2\x82\xAC", std::string("\xAC\x20", 2)},               // €
        {"\xF0\x9F\x98\x80", std::string("\x3D\xD8\x00\xDE", 4)},   // U+1F600 as a surrogate pair
        {"\xFF" "A", std::string("\xFD\xFF" "A\0", 4)},             // a stray byte becomes U+FFFD
        {"\xC0\xAF", std::string("\xFD\xFF\xFD\xFF", 4)},           // an overlong '/' is no character
        {"\xE2\x82", std::string("\xFD\xFF\xFD\xFF", 4)},           // a cut-off sequence
    };
    for (const Case& c : cases) {
        // Prints the bytes in escaped form, since some inputs are not valid text.
        SCOPED_TRACE(testing::PrintToString(c.utf8));
        EXPECT_EQ(AccessCheck::ToUtf16Le(c.utf8), c.utf16);
    }
}

TEST(AccessCheckTest, ConstantTimeEqualsComparesWholeTexts) {
    EXPECT_TRUE(AccessCheck::ConstantTimeEquals("", ""));
    EXPECT_TRUE(AccessCheck::ConstantTimeEquals(kRightHash, kRightHash));
    // Drops just the last of 44 characters, so a comparison that stops at the shorter length would
    // wrongly accept it.
    EXPECT_FALSE(AccessCheck::ConstantTimeEquals(kRightHash, std::string(kRightHash).substr(0, 43)));
    EXPECT_FALSE(AccessCheck::ConstantTimeEquals("abcd", "abce"));
}

TEST(AccessCodeCheckTest, RecomputesOnlyWhenTheTypedTextChanges) {
    AccessCodeCheck check(kPassPhrase, kSalt, kRightHash);
    EXPECT_FALSE(check.Matches("1234"));
    EXPECT_FALSE(check.Matches("1234"));
    // The repeated text is answered from the remembered result. This matters because a GUI asks
    // again on each draw while the field stays unchanged.
    EXPECT_EQ(check.Computations(), 1);
    EXPECT_TRUE(check.Matches("12345678"));
    EXPECT_TRUE(check.Matches("12345678"));
    EXPECT_EQ(check.Computations(), 2);
}

TEST(AccessCodeCheckTest, FailsClosedWithoutAnyOfTheThreeSettings) {
    struct Case {
        const char* passPhrase;
        std::vector<std::uint8_t> salt;
        const char* hash;
    };
    // Each row leaves out one setting and keeps the other two valid, so the right code alone is
    // not enough.
    const Case cases[] = {{"", kSalt, kRightHash}, {kPassPhrase, {}, kRightHash}, {kPassPhrase, kSalt, ""}};
    for (const Case& c : cases) {
        AccessCodeCheck check(c.passPhrase, c.salt, c.hash);
        EXPECT_FALSE(check.Matches("12345678"));
        // The empty code against an empty check value must not unlock either.
        EXPECT_FALSE(check.Matches(""));
    }
}

class DevUIAccessTest : public DevUITesting::DevUIFixture {};

// Without settings the two calls differ: the check simply answers false, while Encrypt has no
// value to give and throws.
TEST_F(DevUIAccessTest, UsesTheBuildSettingsAndLocksWithoutThem) {
    EXPECT_FALSE(DevUIAccess::IsAccessCode("12345678"));
    EXPECT_THROW((void)DevUIAccess::Encrypt("12345678"), InvalidOperationError);

    Tavro::DevelopmentUI::DevUIBuildSettings settings;
    settings.accessPassPhrase = kPassPhrase;
    settings.accessSalt = kSalt;
    settings.accessHash = kRightHash;
    BuildSettings::Set(settings);
    // The access state was already used with the empty settings, so it is reset after Set and
    // before the code is tried again.
    DevUIAccess::ResetForTests();
    EXPECT_EQ(DevUIAccess::Encrypt("12345678"), kRightHash);
    EXPECT_TRUE(DevUIAccess::IsAccessCode("12345678"));
    EXPECT_FALSE(DevUIAccess::IsAccessCode("87654321"));
}

// Only a stored 1 counts as true, so 2 reads as false. The editor overrides the login flag but not
// the visibility, which the last row shows with 0 stored for both.
TEST_F(DevUIAccessTest, StoredFlagsReadTrueOnlyForOneAndTheEditorIsAlwaysLoggedIn) {
    struct Case {
        int stored;
        bool editor;
        bool loggedIn;
    };
    const Case cases[] = {{0, false, false}, {1, false, true}, {2, false, false}, {0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", editor " << c.editor);
        Engine::StoredSettings::SetInt(DevUIAccess::kLoggedInKey, c.stored);
        Engine::StoredSettings::SetInt(DevUIAccess::kVisibleKey, c.stored);
        Engine::Application::SetEditor(c.editor);
        EXPECT_EQ(DevUIAccess::LoggedIn(), c.loggedIn);
        EXPECT_EQ(DevUIAccess::Visible(), c.stored == 1);
    }
    DevUIAccess::SetLoggedIn(true);
    DevUIAccess::SetVisible(false);
    EXPECT_EQ(Engine::StoredSettings::GetInt(DevUIAccess::kLoggedInKey), 1);
    EXPECT_EQ(Engine::StoredSettings::GetInt(DevUIAccess::kVisibleKey), 0);
}

}  // namespace
