/*
 * Checks the storage of a single component type: rows are added at the end and removed by moving
 * the last row into the gap. Reset runs on a value that is discarded and Assign fills a newly used
 * slot, while moves and copies between pools call neither. The tests fill small pools with
 * readable texts and compare the rows left, the vacated slot and the hook calls. Further tests
 * cover type mismatches, chunk growth and a hook that throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ecs/ComponentPool.h"

using namespace Tavro::Ecs;

namespace {

struct Label {
    std::string text;
};
// Has the same layout as Label but is a distinct type, so it gets its own static hooks and makes a
// pool that must be refused by a Label pool.
struct Other {
    std::string text;
};

// Hooks are process-wide per type: every test leaves them empty.
class ComponentPoolTest : public ::testing::Test {
protected:
    // ComponentPool<Other>::Assign is not cleared because the tests here never set it; a test that
    // does must add it.
    void TearDown() override {
        ComponentPool<Label>::Reset = nullptr;
        ComponentPool<Label>::Assign = nullptr;
        ComponentPool<Other>::Reset = nullptr;
    }

    // Writes straight into the slot instead of going through SetNewComponent, so filling a pool
    // does not run an installed Assign hook and leaves the call counts of a test alone.
    static void Fill(ComponentPool<Label>& pool, std::vector<std::string> values) {
        for (auto& v : values) {
            pool.AddComponent();
            pool.Item(pool.Count() - 1).text = v;
        }
    }
    // Reads only the rows below Count, so a vacated slot does not show up here and has to be
    // checked separately.
    static std::vector<std::string> Rows(ComponentPool<Label>& pool) {
        std::vector<std::string> rows;
        for (int i = 0; i < pool.Count(); ++i) rows.push_back(pool.Item(i).text);
        return rows;
    }
};

// Each case starts from rows A, B, C. Removing row 0 moves C into it and gives C, B; removing the
// last row moves nothing and gives A, B.
struct RemovalCase {
    const char* name;
    int row;
    bool hooked;
    // Stands for a value that already lives on in another pool. It must not be reset, so these
    // cases expect no hook call even though a hook is installed.
    bool moved;  // SwapAndRemoveComponentMoved instead of SwapAndRemove
    std::vector<std::string> rows;
    std::vector<std::string> hookCalls;
};

TEST_F(ComponentPoolTest, RemovalTable) {
    const std::vector<RemovalCase> cases = {
        {"first", 0, false, false, {"C", "B"}, {}},
        {"middle", 1, false, false, {"A", "C"}, {}},
        {"last", 2, false, false, {"A", "B"}, {}},
        {"first hooked", 0, true, false, {"C", "B"}, {"A"}},
        {"middle hooked", 1, true, false, {"A", "C"}, {"B"}},
        {"last hooked", 2, true, false, {"A", "B"}, {"C"}},
        {"moved first, hook installed", 0, true, true, {"C", "B"}, {}},
        {"moved last, hook installed", 2, true, true, {"A", "B"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        ComponentPool<Label>::Reset = nullptr;
        if (c.hooked)
            ComponentPool<Label>::Reset = [&](Label& l) {
                calls.push_back(l.text);
                // The suffix makes a misplaced call visible. If the hook ran on the surviving row,
                // the text would appear in the remaining rows, and in "last hooked" it must be
                // gone from slot 2 because the default value is written after the hook.
                l.text += " (reset)";
            };
        ComponentPool<Label> pool;
        Fill(pool, {"A", "B", "C"});
        if (c.moved) pool.SwapAndRemoveComponentMoved(c.row);
        else pool.SwapAndRemove(c.row);
        EXPECT_EQ(Rows(pool), c.rows);
        EXPECT_EQ(calls, c.hookCalls);
        // Row 2 is past the count of 2 after the removal but still inside the allocated chunk, so
        // it can be read.
        EXPECT_EQ(pool.Item(2).text, "") << "the vacated slot must hold the default value";
    }
}

TEST_F(ComponentPoolTest, RemovingTheOnlyRowEmptiesThePool) {
    ComponentPool<Label> pool;
    Fill(pool, {"A"});
    // The only row is first and last at once, so there is no other row to move in; the slot must
    // still be cleared.
    pool.SwapAndRemove(0);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(pool.Item(0).text, "");
}

TEST_F(ComponentPoolTest, RemovalReleasesTheDiscardedValueAndLeavesNoStaleCopy) {
    struct Holder {
        std::shared_ptr<int> p;
    };
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(2), c = std::make_shared<int>(3);
    ComponentPool<Holder> pool;
    // After this loop each integer has two owners, the local pointer and its row.
    for (auto* p : {&a, &b, &c}) {
        pool.AddComponent();
        pool.Item(pool.Count() - 1).p = *p;
    }
    pool.SwapAndRemove(0);
    EXPECT_EQ(a.use_count(), 1);
    // The owners are the local c and row 0. A copy left behind in the vacated row 2 would make it
    // 3, and would keep the resource alive for as long as the pool exists.
    EXPECT_EQ(c.use_count(), 2) << "only row 0 may hold the moved value";
    EXPECT_EQ(pool.Item(0).p, c);
}

TEST_F(ComponentPoolTest, AssignHookAloneFillsANewSlot) {
    ComponentPool<Label> pool;
    pool.AddComponent();
    pool.AddComponent();
    // An installed Assign replaces the plain store instead of running in addition to it, so the
    // brackets appear exactly once.
    ComponentPool<Label>::Assign = [](Label& slot, Label value) { slot.text = "[" + value.text + "]"; };
    pool.SetNewComponent(0, {"x"});
    // This hook stores nothing, so row 1 stays at its default: SetNewComponent does not write the
    // value on its own when a hook is set.
    ComponentPool<Label>::Assign = [](Label&, Label) {};
    pool.SetNewComponent(1, {"y"});
    EXPECT_EQ(pool.Item(0).text, "[x]");
    EXPECT_EQ(pool.Item(1).text, "");
    // Without a hook the value is stored directly again.
    ComponentPool<Label>::Assign = nullptr;
    pool.SetNewComponent(1, {"z"});
    EXPECT_EQ(pool.Item(1).text, "z");
}

TEST_F(ComponentPoolTest, HooksBelongToTheirTypeAndServeEveryPoolOfIt) {
    int labelResets = 0;
    // The hook is set on the type and not on a pool, so first and second both use it although they
    // are created later.
    ComponentPool<Label>::Reset = [&](Label&) { ++labelResets; };
    ComponentPool<Other> other;
    other.AddComponent();
    other.SwapAndRemove(0);
    EXPECT_EQ(labelResets, 0);

    ComponentPool<Label> first, second;
    Fill(first, {"a"});
    Fill(second, {"b"});
    first.SwapAndRemove(0);
    second.SwapAndRemove(0);
    EXPECT_EQ(labelResets, 2);
}

TEST_F(ComponentPoolTest, CopyComponentDataCopiesBetweenPoolsOfOneType) {
    int hookCalls = 0;
    ComponentPool<Label>::Reset = [&](Label&) { ++hookCalls; };
    ComponentPool<Label>::Assign = [&](Label&, Label) { ++hookCalls; };
    ComponentPool<Label> destination, source;
    Fill(destination, {"d"});
    Fill(source, {"0", "1", "2", "3", "4", "five"});
    // The arguments are the source pool, the source row and the destination row. Using row 5 to
    // row 0 catches swapped indexes.
    destination.CopyComponentData(source, 5, 0);
    EXPECT_EQ(destination.Item(0).text, "five");
    EXPECT_EQ(source.Item(5).text, "five");
    EXPECT_EQ(hookCalls, 0);

    ComponentPool<Other> wrong;
    wrong.AddComponent();
    // The pool type is checked before anything is written, so a pool of another type throws and
    // row 0 keeps "five".
    EXPECT_THROW(destination.CopyComponentData(wrong, 0, 0), std::bad_cast);
    EXPECT_THROW(destination.MoveComponentData(wrong, 0, 0), std::bad_cast);
    EXPECT_EQ(destination.Item(0).text, "five");
    destination.MoveComponentData(source, 4, 0);
    EXPECT_EQ(destination.Item(0).text, "4");
    EXPECT_EQ(hookCalls, 0);
}

TEST_F(ComponentPoolTest, SixtyFifthRowAddsASecondChunk) {
    ComponentPool<Label> pool;
    EXPECT_EQ(pool.Count(), 0);
    // The first chunk exists from the start, so slot 63 can be read while the count is still 0.
    EXPECT_EQ(pool.Item(63).text, "");
    for (int i = 0; i < 64; ++i) pool.AddComponent();
    EXPECT_EQ(pool.components.itemArrays.size(), 1u);
    pool.AddComponent();
    EXPECT_EQ(pool.components.itemArrays.size(), 2u);
}

}  // namespace

#if TAVRO_ASSERTS_ENABLED
// Hooks must not throw: with assertions on, one that does ends the process instead of leaving a half-done removal.
TEST(ComponentPoolDeathTest, AThrowingHookTerminates) {
    // The threadsafe style runs the test again in a fresh process. The hook is installed only in
    // that child, so the parent has nothing to clear.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ComponentPool<Label>::Reset = [](Label&) { throw std::runtime_error("hook"); };
            ComponentPool<Label> pool;
            pool.AddComponent();
            pool.SwapAndRemove(0);
        },
        "terminate");
}
#endif
