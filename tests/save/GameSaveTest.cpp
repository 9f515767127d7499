/*
 * Checks how typed entries are kept in the game's save document, where a key and its value's JSON
 * text sit at the same position in two lists. The tests write a document to disk, read or set
 * entries through DataEntry, save, and compare the resulting texts. An entry's text stays as
 * loaded until it is set, and a key that is missing gets its default on the first read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <typeinfo>

#include "SaveFixture.h"
#include "save/DataEntry.h"
#include "save/GameSaveData.h"
#include "save/SaveUtils.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Tavro::Save::DataEntry;
using Tavro::Save::GameSaveData;
using Tavro::Save::SaveUtils;

class GameSaveTest : public SaveTest::SaveFixture {
protected:
    // A device save at index 0 with the given keys and value texts.
    void Stored(const std::vector<std::pair<std::string, std::string>>& entries) {
        // Entry i of keys belongs to entry i of jsonValues, so both lists are filled together.
        GameSaveData document;
        for (const auto& [key, text] : entries) {
            document.keys.push_back(key);
            document.jsonValues.push_back(text);
        }
        Write(File(0), Engine::JsonSerializer::ToText(document), 100);
    }
    // Saves first, which also writes File(1), since the stored document has index 0. A test that
    // reads that file must call this before.
    [[nodiscard]] std::vector<std::string> SavedKeys() const {
        SaveUtils::SaveAll();
        auto document = SaveUtils::Load<GameSaveData>();
        return document->keys;
    }
};

TEST_F(GameSaveTest, AMissingKeyStoresItsDefaultAfterTheLoadedKeys) {
    Stored({{"SoundOn", R"({"data":false})"}, {"other", R"({"data":"x"})"}});
    EXPECT_EQ(DataEntry<int>("last_unlocked_level", 1).V(), 1);
    EXPECT_FALSE(DataEntry<bool>("SoundOn", true).V());
    EXPECT_THAT(SavedKeys(), ElementsAre("SoundOn", "other", "last_unlocked_level"));
    EXPECT_THAT(Read(File(1)), HasSubstr(R"(["{\"data\":false}","{\"data\":\"x\"}","{\"data\":1}"])"));
}

// The text is stored as the entry's value; the reason is a part of the message expected in the
// log.
struct BadValue {
    const char* text;
    const char* reason;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base.
class GameSaveBadValueTest : public GameSaveTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(GameSaveBadValueTest, IsLoggedReadsTheDefaultAndIsKeptUntilSet) {
    Stored({{"last_unlocked_level", GetParam().text}});
    const DataEntry<int> level("last_unlocked_level", 1);
    EXPECT_EQ(level.V(), 1);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_THAT(errors_[0], HasSubstr("\"last_unlocked_level\""));
    EXPECT_THAT(errors_[0], HasSubstr(GetParam().reason));
    EXPECT_EQ(level.V(), 1);  // still unreadable, still the default

    SaveUtils::SaveAll();
    // The default that was handed out did not replace the unreadable text.
    EXPECT_EQ(SaveUtils::Load<GameSaveData>()->jsonValues, std::vector<std::string>{GetParam().text});
    level.V(4);
    SaveUtils::SaveAll();
    EXPECT_EQ(SaveUtils::Load<GameSaveData>()->jsonValues, std::vector<std::string>{R"({"data":4})"});
}

// Three values of the wrong type for an int, an object without "data", a root that is no object,
// and a text cut short.
INSTANTIATE_TEST_SUITE_P(Texts, GameSaveBadValueTest,
                         ::testing::Values(BadValue{R"({"data":1.5})", "'data'"},
                                           BadValue{R"({"data":true})", "'data'"},
                                           BadValue{R"({"data":"3"})", "'data'"},
                                           BadValue{R"({"value":3})", "\"data\""},
                                           BadValue{R"([3])", "at the root"},
                                           BadValue{R"({"data":)", "parse error"}));

TEST_F(GameSaveTest, SettingTheSameValueStillReplacesTheLoadedText) {
    Stored({{"level", R"({ "data" : 3 })"}});
    const DataEntry<int> level("level", 0);
    // The number stays 3, but the spaces in the text are gone after the save, so setting an equal
    // value is not skipped.
    level.V(level.V());
    SaveUtils::SaveAll();
    EXPECT_EQ(SaveUtils::Load<GameSaveData>()->jsonValues, std::vector<std::string>{R"({"data":3})"});
}

TEST_F(GameSaveTest, AKeyReadAsAnotherTypeThanItsLiveValueIsACastFailure) {
    DataEntry<int>("key", 1).V(2);
    // The live value is an int, and reading it as a bool throws instead of converting.
    EXPECT_THROW((void)DataEntry<bool>("key", true).V(), std::bad_cast);
}

struct Progress {
    int stars = 0;
    std::vector<std::string> seen;
    ENGINE_REFLECT(Progress, stars, seen)
};

TEST_F(GameSaveTest, AnyReflectedTypeIsStoredInsideData) {
    DataEntry<Progress>("progress", {}).V(Progress{3, {"a"}});
    SaveUtils::SaveAll();
    // Without this the value would come from memory and not from the file.
    SaveUtils::Reset();
    const Progress back = DataEntry<Progress>("progress", {}).V();
    EXPECT_EQ(back.stars, 3);
    EXPECT_THAT(back.seen, ElementsAre("a"));
    // The value is JSON text inside a JSON string, hence the escaped quotes.
    EXPECT_THAT(Read(File(1)), HasSubstr(R"("{\"data\":{\"stars\":3,\"seen\":[\"a\"]}}")"));
}

}  // namespace
