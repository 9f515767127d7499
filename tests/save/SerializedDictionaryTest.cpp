/*
 * Checks that a string-to-int dictionary survives JSON as two parallel lists, keys and values,
 * with its insertion order kept. Whole round trips go through JsonSerializer; where the exact
 * exception type matters, the tests fill the two lists by hand and call OnAfterDeserialize
 * directly.
 */
#include "save/SerializedDictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/JsonSerializer.h"

namespace {

using Engine::JsonSerializer;
using Dictionary = Tavro::Save::SerializedDictionary<std::string, int>;

std::vector<std::pair<std::string, int>> Entries(const Dictionary& map) { return {map.begin(), map.end()}; }

TEST(SerializedDictionaryTest, RoundTripsInOrderThroughItsLists) {
    Dictionary map;
    map.Add("c", 3);
    map.Add("a", 1);
    map.Add("b", 2);
    const std::string text = JsonSerializer::ToText(map);
    EXPECT_EQ(text, R"({"keys":["c","a","b"],"values":[3,1,2]})");
    EXPECT_EQ(Entries(JsonSerializer::FromText<Dictionary>(text)), Entries(map));
}

TEST(SerializedDictionaryTest, EntriesAddedAfterLoadingAreWrittenAtTheNextSerialization) {
    Dictionary map = JsonSerializer::FromText<Dictionary>(R"({"keys":["a"],"values":[1]})");
    // Set on a loaded key replaces its value in place, so a stays first with 5 and z is appended
    // after it.
    map.Set("a", 5);
    map.Add("z", 26);
    EXPECT_EQ(JsonSerializer::ToText(map), R"({"keys":["a","z"],"values":[5,26]})");
}

TEST(SerializedDictionaryTest, BrokenListsFailAfterAddingTheEntriesBeforeTheFault) {
    Dictionary repeated;
    repeated.keys = {"a", "b", "a", "c"};
    repeated.values = {1, 2, 3, 4};
    try {
        repeated.OnAfterDeserialize();
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "An item with the same key has already been added. Key: a");
    }
    // a and b went in before index 2 repeated a and threw; c at index 3 is not reached, and
    // nothing is rolled back.
    EXPECT_EQ(Entries(repeated), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));

    // Through the serializer the failure is its one error type, naming the record.
    try {
        (void)JsonSerializer::FromText<Dictionary>(R"({"keys":["a","a"],"values":[1,2]})");
        FAIL();
    } catch (const Engine::JsonError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Key: a"));
    }

    // Two keys share one value: a gets 1, then reading a value for b runs past the list.
    Dictionary shortValues;
    shortValues.keys = {"a", "b"};
    shortValues.values = {1};
    EXPECT_THROW(shortValues.OnAfterDeserialize(), std::out_of_range);
    EXPECT_EQ(Entries(shortValues), (std::vector<std::pair<std::string, int>>{{"a", 1}}));
}

}  // namespace
