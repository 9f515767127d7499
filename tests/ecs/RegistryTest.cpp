/*
 * Checks how component types get their ids, names and bit-set size from process-wide static state.
 * Types are queued with Register; the first query, or Init, then builds the registry, numbers the
 * types from 1 in list order and logs one line. After that point Register throws, so the fixture
 * wipes the static state before a test and removes its log sink afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ecs/BitSetFactory.h"
#include "ecs/ComponentIdManager.h"
#include "ecs/TypeManager.h"

using namespace Tavro::Ecs;

namespace {

// Family sets the types of one case apart from those of another. Gen<31, 0> and Gen<32, 0> have
// separate static ids, so an id left by an earlier case cannot satisfy a later check.
template <int Family, int I>
struct Gen : IComponent {
    int value;
};
struct Named : IComponent {};
struct Unlisted : IComponent {};
namespace inner {
struct Nested : IComponent {};
}  // namespace inner

// Declared without a body because it is used only inside decltype. Gens<88, 3> becomes
// TypeList<Gen<88, 0>, Gen<88, 1>, Gen<88, 2>>.
template <int Family, int... Is>
TypeList<Gen<Family, Is>...> GenList(std::integer_sequence<int, Is...>);
template <int Family, int N>
using Gens = decltype(GenList<Family>(std::make_integer_sequence<int, N>{}));

// The registry is process-wide; each test starts from nothing and captures the log.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.clear();
        TypeManager::components.clear();
        ComponentIdManager::Reset();
        BitSetFactory::singleMaskLength = -1;
        ComponentIdManager::SetLogSink([this](const std::string& line) { log.push_back(line); });
    }
    // The sink captures this, so it must go before the fixture is destroyed.
    void TearDown() override { ComponentIdManager::SetLogSink(nullptr); }

    std::vector<std::string> log;
};

template <int N>
void ExpectBuild(std::vector<std::string>& log, int words) {
    TypeManager::Register(Gens<N, N>{});
    // One more than N, because id 0 belongs to no type. Init is not called here: the queries
    // themselves trigger the build.
    EXPECT_EQ(ComponentIdManager::NumberOfComponents(), N + 1);
    EXPECT_EQ(BitSetFactory::ComponentNumberOfSets(), words);
    EXPECT_EQ(BitSetFactory::CreateComponentBitSet().WordCount(), words);
    EXPECT_EQ(log, std::vector<std::string>{"Number of Components:" + std::to_string(N)});
    // With N at 0 there is no first or last type, and the discarded branch keeps Gen<0, -1> from
    // being formed.
    if constexpr (N > 0) {
        EXPECT_EQ((ComponentInfo<Gen<N, 0>>::id), 1);
        EXPECT_EQ((ComponentInfo<Gen<N, N - 1>>::id), N);
    }
}

TEST_F(RegistryTest, WordCountFollowsTheNumberOfTypes) {
    struct Case {
        int types, words;
        void (*run)(std::vector<std::string>&, int);
    };
    // A word holds 32 bits and bit 0 counts too: 31 types need 32 bits and fit one word, 32 types
    // need 33 bits and take two, 88 need 89 and take three.
    const Case cases[] = {{0, 1, ExpectBuild<0>}, {31, 1, ExpectBuild<31>}, {32, 2, ExpectBuild<32>},
                          {88, 3, ExpectBuild<88>}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.types);
        // The cases share one test, so the state is wiped by hand; otherwise Register would throw
        // after the first build.
        SetUp();
        c.run(log, c.words);
    }
}

TEST_F(RegistryTest, IdsRunInListOrderAndSurviveARebuild) {
    TypeManager::Register(TypeList<Named, inner::Nested, const Gen<0, 7>&>{});
    TypeManager::Register(TypeList<Named>{});  // a type listed twice keeps its first place
    ComponentIdManager::Init();
    ComponentIdManager::Init();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(ComponentInfo<Named>::id, 1);
    EXPECT_EQ(ComponentInfo<inner::Nested>::id, 2);
    // Const and reference are stripped, so both spellings of the type share id 3.
    EXPECT_EQ((ComponentId<Gen<0, 7>&>()), 3);

    ComponentIdManager::Reset();
    EXPECT_EQ(ComponentInfo<inner::Nested>::id, 2) << "ids are not cleared by a reset";
    // The list of types outlives the reset, and this query rebuilds from it, which adds the second
    // log line.
    EXPECT_EQ(ComponentIdManager::NumberOfComponents(), 4);
    EXPECT_EQ(log, (std::vector<std::string>{"Number of Components:3", "Number of Components:3"}));
    EXPECT_EQ(ComponentInfo<inner::Nested>::id, 2);
    EXPECT_EQ(ComponentInfo<Unlisted>::id, 0);
    EXPECT_THROW((void)CheckedComponentId<Unlisted>(), std::logic_error);
    EXPECT_THROW(TypeManager::Register(TypeList<Unlisted>{}), std::logic_error) << "too late once built";
}

TEST_F(RegistryTest, LookupsByIdAndNames) {
    TypeManager::Register(TypeList<Named, inner::Nested, Gen<0, 7>>{});
    EXPECT_THROW((void)ComponentIdManager::GetComponentType(0), std::out_of_range);
    EXPECT_THROW((void)ComponentIdManager::GetComponentType(4), std::out_of_range);
    EXPECT_THROW((void)ComponentIdManager::MakeComponentPool(0), std::out_of_range);
    EXPECT_EQ(ComponentIdManager::GetComponentType(3).name, "Gen<0, 7>");
    auto pool = ComponentIdManager::MakeComponentPool(3);
    EXPECT_NE((dynamic_cast<ComponentPool<Gen<0, 7>>*>(pool.get())), nullptr);

    EXPECT_EQ(ComponentIdManager::GetComponentNames(std::vector<int>{}), "");
    EXPECT_EQ(ComponentIdManager::GetComponentNames(std::vector<int>{2}), "Nested");
    // Names come in the order of the ids passed in, not sorted, and without their namespace.
    EXPECT_EQ(ComponentIdManager::GetComponentNames(std::vector<int>{2, 1, 3}), "Nested,Named,Gen<0, 7>");
}

}  // namespace
