/*
 * Pins down the observable behaviour of a heap-based queue that hands out the element with the
 * least priority first. The tests fill a small queue through Enqueue and compare what Dequeue, the
 * unordered view, its enumerator and CopyTo give back. Besides order they fix the capacity growth,
 * the sequence among equal priorities, the release of removed elements and the exact error texts.
 * An enumerator belongs to the queue state it was created in, so a later change makes its next
 * step fail.
 */
#include "core/PriorityQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/Errors.h"

namespace {

using Tavro::Core::PriorityQueue;
using Queue = PriorityQueue<std::string, float>;

// Empties the queue while collecting, so the result is the complete leaving order and a second
// call without new elements gives an empty list.
std::vector<std::string> DrainAll(Queue& queue) {
    std::vector<std::string> out;
    while (queue.Count() > 0) out.push_back(queue.Dequeue());
    return out;
}

TEST(PriorityQueueTest, CapacityGrowsFromZeroByFourThenDoubles) {
    PriorityQueue<int, int> queue;
    EXPECT_EQ(queue.Capacity(), 0);
    std::vector<int> capacities;
    for (int i = 0; i < 9; ++i) {
        queue.Enqueue(i, i);
        capacities.push_back(queue.Capacity());
    }
    // The fifth element no longer fits into 4 slots and the ninth no longer into 8, so the growth
    // shows at i = 4 and i = 8.
    EXPECT_EQ(capacities, (std::vector<int>{4, 4, 4, 4, 8, 8, 8, 8, 16}));
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    // Clear drops the elements but keeps the storage, so Count and Capacity part ways here.
    EXPECT_EQ(queue.Capacity(), 16);
}

TEST(PriorityQueueTest, DequeuesByLeastPriority) {
    PriorityQueue<int, float> queue;
    // Priorities fall from 20 to 1 while i rises, so each new element is the minimum at its time
    // and has to rise to the root. Element 19 has priority 1 and leaves first.
    for (int i = 0; i < 20; ++i) queue.Enqueue(i, static_cast<float>(20 - i));
    std::vector<int> out;
    while (queue.Count() > 0) out.push_back(queue.Dequeue());
    std::vector<int> expected;
    for (int i = 19; i >= 0; --i) expected.push_back(i);
    EXPECT_EQ(out, expected);
}

TEST(PriorityQueueTest, MixedPrioritiesComeOutSorted) {
    // Interleaved enqueues and dequeues over a few hundred pairs with many duplicates exercise every sift path;
    // each element is its own priority, so the dequeued sequence must not decrease.
    PriorityQueue<int, int> queue;
    // A fixed seed and unsigned wraparound repeat the same sequence on each run. The top 8 bits
    // give 0 to 255, and modulo 50 turns them into priorities 0 to 49, so 400 draws must contain
    // duplicates.
    std::uint32_t state = 12345;
    auto next = [&] { return static_cast<int>((state = state * 1664525u + 1013904223u) >> 24) % 50; };
    std::vector<int> out;
    for (int round = 0; round < 400; ++round) {
        int p = next();
        queue.Enqueue(p, p);
        // Rounds 2, 5, 8 up to 398 dequeue: 133 elements go to out and 267 stay for the final
        // drain.
        if (round % 3 == 2) out.push_back(queue.Dequeue());
        // Dequeues interleaved with enqueues only need to be minimal at their own time.
        if (round % 3 == 2) {
            // A fresh enumerator is needed in each of these rounds, because the enqueues and
            // dequeues in between invalidate an older one.
            auto e = queue.UnorderedItems().GetEnumerator();
            while (e.MoveNext()) ASSERT_GE(e.Current().Priority, out.back());
        }
    }
    std::vector<int> rest;
    while (queue.Count() > 0) rest.push_back(queue.Dequeue());
    EXPECT_EQ(rest.size(), 400u - out.size());
    EXPECT_TRUE(std::is_sorted(rest.begin(), rest.end()));
}

// Equal priorities do not leave in arrival order. The expected lists fit a heap that refills the
// emptied root from its last slot and lets no equal child displace it: after A leaves, F takes the
// root, then E, D, C and B.
TEST(PriorityQueueTest, EqualPrioritiesLeaveInHeapOrder) {
    struct Case {
        std::vector<std::string> in;
        std::vector<std::string> out;
    };
    const Case cases[] = {
        {{"A", "B", "C"}, {"A", "C", "B"}},
        {{"A", "B", "C", "D", "E", "F"}, {"A", "F", "E", "D", "C", "B"}},
    };
    for (const auto& c : cases) {
        Queue queue;
        for (const auto& e : c.in) queue.Enqueue(e, 1.0f);
        EXPECT_EQ(DrainAll(queue), c.out);
    }
}

TEST(PriorityQueueTest, NanPrioritiesOrderBelowNumbers) {
    Queue queue;
    queue.Enqueue("three", 3.0f);
    // A plain less-than is false for NaN on either side, so this order needs a comparison that
    // explicitly puts NaN below numbers.
    queue.Enqueue("nan", std::nanf(""));
    queue.Enqueue("one", 1.0f);
    EXPECT_EQ(DrainAll(queue), (std::vector<std::string>{"nan", "one", "three"}));
}

TEST(PriorityQueueTest, DequeueOnEmptyFailsAndLeavesTheQueueUsable) {
    Queue queue;
    EXPECT_THROW((void)queue.Dequeue(), std::out_of_range);
    queue.Enqueue("a", 1.0f);
    EXPECT_EQ(queue.Dequeue(), "a");
    EXPECT_THROW((void)queue.Dequeue(), std::out_of_range);
    // The failed calls must not have moved the count below zero.
    EXPECT_EQ(queue.Count(), 0);
}

TEST(PriorityQueueTest, RemovedElementsAreReleased) {
    PriorityQueue<std::shared_ptr<int>, int> queue;
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    queue.Enqueue(a, 1);
    queue.Enqueue(b, 2);
    (void)queue.Dequeue();
    // A count of 1 means that only the local pointer is left, so the vacated slot must not keep
    // its copy of the element.
    EXPECT_EQ(a.use_count(), 1);
    queue.Clear();
    // The same holds for Clear: the storage stays allocated, yet its slots have to let go of what
    // they held.
    EXPECT_EQ(b.use_count(), 1);
}

TEST(PriorityQueueTest, EnumeratorWalksTheSlotsThenStops) {
    Queue queue;
    queue.Enqueue("b", 2.0f);
    // The smaller priority rises past "b" to the first slot, which pushes "b" into the second; "c"
    // then stays in the third.
    queue.Enqueue("a", 1.0f);
    queue.Enqueue("c", 3.0f);
    auto& view = queue.UnorderedItems();
    // Repeated calls hand out the same view object rather than a new one.
    EXPECT_EQ(&view, &queue.UnorderedItems());
    EXPECT_EQ(view.Count(), 3);

    auto e = view.GetEnumerator();
    // Before the first MoveNext, and again after the last, Current gives a default node instead of
    // failing.
    EXPECT_EQ(e.Current(), Queue::Node{});
    std::vector<std::string> seen;
    while (e.MoveNext()) seen.push_back(e.Current().Element);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));  // slot order: the minimum, then its children
    EXPECT_FALSE(e.MoveNext());
    EXPECT_EQ(e.Current(), Queue::Node{});
    e.Reset();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().Element, "a");

    seen.clear();
    for (const auto& node : view) seen.push_back(node.Element);
    EXPECT_EQ(seen.size(), 3u);
}

TEST(PriorityQueueTest, EnumeratorFailsOnceTheQueueChanged) {
    struct Case {
        const char* name;
        void (*change)(Queue&);
    };
    const Case cases[] = {
        {"clear", [](Queue& q) { q.Clear(); }},
        {"enqueue", [](Queue& q) { q.Enqueue("x", 0.0f); }},
        {"dequeue", [](Queue& q) { (void)q.Dequeue(); }},
    };
    for (const auto& c : cases) {
        Queue queue;
        queue.Enqueue("a", 1.0f);
        queue.Enqueue("b", 2.0f);
        auto e = queue.UnorderedItems().GetEnumerator();
        ASSERT_TRUE(e.MoveNext());
        c.change(queue);
        // The unary plus turns both lambdas into plain function pointers, since the braced list
        // needs one common type. Both steps run on the same stale enumerator, so Reset cannot
        // revive it after MoveNext failed.
        for (auto step : {+[](decltype(e)& en) { (void)en.MoveNext(); }, +[](decltype(e)& en) { en.Reset(); }}) {
            try {
                step(e);
                ADD_FAILURE() << c.name << ": no failure";
            } catch (const InvalidOperationError& error) {
                EXPECT_STREQ(error.what(), "SR.InvalidOperation_EnumFailedVersion") << c.name;
            }
        }
    }
}

// The index may equal the array length, and the room behind it must hold the stored elements: 2
// elements at index 2 of 4 fit exactly, while 3 do not.
TEST(PriorityQueueTest, CopyToChecksIndexAndRoom) {
    struct Case {
        const char* name;
        int stored;
        std::size_t arrayLength;
        int index;
        const char* failure;  // nullptr: succeeds
    };
    const Case cases[] = {
        {"fits", 2, 4, 2, nullptr},
        {"index at the end, empty queue", 0, 2, 2, nullptr},
        {"index at the end, no room", 1, 2, 2, "SR.Argument_InvalidOffLen"},
        {"too little room", 3, 4, 2, "SR.Argument_InvalidOffLen"},
        {"negative index", 0, 2, -1, "SR.ArgumentOutOfRange_IndexMustBeLessOrEqual"},
        {"index past the end", 0, 2, 3, "SR.ArgumentOutOfRange_IndexMustBeLessOrEqual"},
    };
    for (const auto& c : cases) {
        Queue queue;
        // Ascending priorities leave each element in the slot it was added to, so element i can be
        // expected at index + i.
        for (int i = 0; i < c.stored; ++i) queue.Enqueue(std::to_string(i), static_cast<float>(i));
        std::vector<Queue::Node> array(c.arrayLength);
        try {
            queue.UnorderedItems().CopyTo(array, c.index);
            EXPECT_EQ(c.failure, nullptr) << c.name;
            for (int i = 0; i < c.stored; ++i)
                EXPECT_EQ(array[static_cast<std::size_t>(c.index + i)].Element, std::to_string(i)) << c.name;
        } catch (const std::out_of_range& error) {
            ASSERT_NE(c.failure, nullptr) << c.name;
            EXPECT_STREQ(error.what(), c.failure) << c.name;
            // Ties the exception type to its text, so an index error cannot pass with the message
            // for missing room.
            EXPECT_STREQ(c.failure, "SR.ArgumentOutOfRange_IndexMustBeLessOrEqual") << c.name;
        } catch (const std::invalid_argument& error) {
            ASSERT_NE(c.failure, nullptr) << c.name;
            EXPECT_STREQ(error.what(), c.failure) << c.name;
            EXPECT_STREQ(c.failure, "SR.Argument_InvalidOffLen") << c.name;
        }
    }
}

}  // namespace
