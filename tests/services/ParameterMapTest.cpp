/*
 * Checks a typed key-value map and the ids its keys carry. Keys take consecutive integer ids as
 * they are constructed, values are filed under the id, and the text form looks the names up again
 * for printing. New() hands out one shared map after emptying it, so these tests bind it by
 * reference, and a map taken earlier loses its entries at the next New().
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>

#include "services/CommonKeys.h"
#include "services/ParameterMap.h"

namespace {

using Tavro::Services::CommonKeys;
using Tavro::Services::ParameterMap;
using Tavro::Services::ParameterMapKey;

TEST(CommonKeysTest, HoldIdsOneToFourInTableOrder) {
    struct Case {
        std::int32_t id;
        const char* name;
    };
    const Case cases[] = {
        {CommonKeys::EventName.hash, "event_name_common_key"},
        {CommonKeys::LevelNo.hash, "level_no_common_key"},
        {CommonKeys::LevelType.hash, "level_type_common_key"},
        {CommonKeys::ProductId.hash, "product_id_key"},
    };
    for (std::int32_t i = 0; i < 4; ++i) {
        // Ids start at 1 and not 0: for i = 0 the first row, EventName, must hold 1, and ProductId
        // in the last row holds 4.
        EXPECT_EQ(cases[i].id, i + 1);
        EXPECT_EQ(ParameterMap::GetKey(cases[i].id), cases[i].name);
    }
}

TEST(ParameterMapTest, ToStringListsEntriesInOrderWithTrailingSeparator) {
    ParameterMap& map = ParameterMap::New();
    EXPECT_EQ(map.ToString(), "Params: ");
    // Set returns the map itself, which is what lets the calls be chained.
    map.Set(CommonKeys::EventName, "level_started_common").Set(CommonKeys::LevelNo, 3);
    EXPECT_EQ(map.ToString(), "Params: event_name_common_key:level_started_common, level_no_common_key:3, ");
}

TEST(ParameterMapTest, ReplacingAValueKeepsItsPlace) {
    ParameterMap& map = ParameterMap::New()
                            .Set(CommonKeys::EventName, "level_started_common")
                            .Set(CommonKeys::LevelNo, 3)
                            .Set(CommonKeys::ProductId, "no_ads");
    // A second Set under the same id overwrites the value in its slot. Were it removed and
    // appended, the event name would print last.
    map.Set(CommonKeys::EventName, "level_failed_common");
    EXPECT_EQ(map.Get(CommonKeys::EventName), "level_failed_common");
    EXPECT_EQ(map.ToString(),
              "Params: event_name_common_key:level_failed_common, level_no_common_key:3, product_id_key:no_ads, ");
}

TEST(ParameterMapTest, NewReturnsTheSharedMapEmptied) {
    ParameterMap& first = ParameterMap::New().Set(CommonKeys::LevelNo, 7);
    ParameterMap& second = ParameterMap::New();
    EXPECT_EQ(&first, &second);
    // Both references name one object, so the 7 stored through the first is gone as well.
    EXPECT_EQ(second.Count(), 0u);
    EXPECT_FALSE(second.Has(CommonKeys::LevelNo));
}

TEST(ParameterMapTest, AbsentAndMistypedValues) {
    ParameterMap& map = ParameterMap::New().Set(CommonKeys::LevelNo, 3);
    EXPECT_EQ(map.TryGet(CommonKeys::EventName), nullptr);
    EXPECT_THROW((void)map.Get(CommonKeys::EventName), std::out_of_range);
    // An assertion that ends the test here, since the next line dereferences the pointer.
    ASSERT_NE(map.TryGet(CommonKeys::LevelNo), nullptr);
    EXPECT_EQ(*map.TryGet(CommonKeys::LevelNo), 3);

    // A key forged onto another key's id must fail as a cast, never read the int as a text.
    ParameterMapKey<std::string> forged{"forged"};
    // The lookup goes by id alone, so this key finds the int 3 stored for LevelNo, and only the
    // type check stands between that int and a string.
    forged.hash = CommonKeys::LevelNo.hash;
    EXPECT_THROW((void)map.Get(forged), std::bad_cast);
    EXPECT_THROW((void)map.TryGet(forged), std::bad_cast);
}

TEST(ParameterMapTest, KeysAreToldApartByIdNotName) {
    const ParameterMapKey<int> first{"twin"};
    const ParameterMapKey<int> second{"twin"};
    // Construction order decides the ids, so no other key may be made between these two.
    EXPECT_EQ(second.hash, first.hash + 1);
    ParameterMap& map = ParameterMap::New().Set(first, 1).Set(second, 2);
    EXPECT_EQ(map.Get(first), 1);
    EXPECT_EQ(map.Get(second), 2);
    EXPECT_EQ(map.ToString(), "Params: twin:1, twin:2, ");
    // An id far past those handed out so far has no name to return.
    EXPECT_THROW((void)ParameterMap::GetKey(second.hash + 1000), std::out_of_range);
}

TEST(ParameterMapTest, ValueTextsOfOtherTypes) {
    const ParameterMapKey<bool> flag{"flag"};
    const ParameterMapKey<float> ratio{"ratio"};
    const ParameterMapKey<std::string> empty{"empty"};
    ParameterMap& map = ParameterMap::New().Set(flag, true).Set(ratio, 1.5f).Set(empty, "");
    // A bool prints as a capitalised word, and 1.5 is exact in binary, so the float text has no
    // rounding digits.
    EXPECT_EQ(map.ToString(), "Params: flag:True, ratio:1.5, empty:, ");
    map.Set(flag, false);
    EXPECT_EQ(map.ToString(), "Params: flag:False, ratio:1.5, empty:, ");
}

}  // namespace
