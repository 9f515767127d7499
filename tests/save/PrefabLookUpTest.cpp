/*
 * Checks that prefab ids authored in a scene lead to the same templates that Resources loads by
 * path. Each test loads the "Lookup" scene in its own host and picks one of its look-up components
 * by object name. The second one covers an id that is authored twice.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/Resources.h"
#include "engine/testing/Host.h"
#include "save/PrefabIdMono.h"
#include "save/PrefabLookUpMono.h"

namespace {

using ::testing::HasSubstr;
using Tavro::Save::PrefabIdMono;
using Tavro::Save::PrefabLookUpMono;

Engine::Testing::HostOptions Options() {
    Engine::Testing::HostOptions options;
    options.assetsRoot = std::string(CUBEHOOK_SOURCE_DIR) + "/tests/save/assets";
    return options;
}

// Gives null when no object has the name, so callers assert before using the result.
PrefabLookUpMono* LookUpOn(const char* objectName) {
    for (PrefabLookUpMono* lookUp : Engine::FindAll<PrefabLookUpMono>())
        if (lookUp->gameObject()->name == objectName) return lookUp;
    return nullptr;
}

TEST(PrefabLookUpTest, AuthoredIdsResolveToTheTemplatesLoadedByPath) {
    Engine::Testing::Host host(Options());
    ASSERT_TRUE(host.LoadScene("Lookup"));
    PrefabLookUpMono* lookUp = LookUpOn("Lookup");
    ASSERT_NE(lookUp, nullptr);
    // Compares pointers: the look-up must hold the template itself, not an equal copy.
    EXPECT_EQ(lookUp->GetPrefab("cube"), Engine::Resources::Load("Cube"));
    EXPECT_EQ(lookUp->GetPrefab("sphere"), Engine::Resources::Load("Sphere"));
    EXPECT_THROW((void)lookUp->GetPrefab("missing"), std::out_of_range);
    EXPECT_EQ(lookUp->gameObject()->GetComponent<PrefabIdMono>()->id, "cube");
}

TEST(PrefabLookUpTest, ARepeatedAuthoredKeyKeepsTheEntriesBeforeItAndIsReported) {
    Engine::Testing::Host host(Options());
    ASSERT_TRUE(host.LoadScene("Lookup"));
    PrefabLookUpMono* repeated = LookUpOn("Repeated");
    ASSERT_NE(repeated, nullptr);
    // The repeated "a" adds no entry, and "b" can still be found.
    EXPECT_EQ(repeated->prefabDictionary.Count(), 2u);
    EXPECT_EQ(repeated->GetPrefab("b"), Engine::Resources::Load("Sphere"));
    const auto errors = host.LogLinesContaining("An item with the same key has already been added. Key: a",
                                                Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The message has to name the object and the field, so that the scene can be corrected.
    EXPECT_THAT(errors[0], HasSubstr("Repeated"));
    EXPECT_THAT(errors[0], HasSubstr("prefabDictionary"));
}

}  // namespace
