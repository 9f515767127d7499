/*
 * Checks that Event calls its handlers in order, that tokens remove them, and that changes made
 * during a raise leave that raise alone. The handlers log to a list of strings, so one comparison
 * covers both order and count.
 */
#include "base/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(EventTest, HandlersRunInSubscriptionOrderAndTokensRemoveThem) {
    Event<int> event;
    std::vector<std::string> calls;
    auto a = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_TRUE(event.Unsubscribe(a));
    // A used token reports false.
    EXPECT_FALSE(event.Unsubscribe(a));
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
}

TEST(EventTest, RaiseIteratesASnapshot) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the handler, which captures them by reference and reads them only during
    // the raise, when both are set.
    Event<>::Token self = 0, other = 0;
    self = event.Subscribe([&] {
        calls.push_back("self");
        event.Unsubscribe(self);
        event.Unsubscribe(other);
        event.Subscribe([&] { calls.push_back("late"); });
    });
    other = event.Subscribe([&] { calls.push_back("other"); });
    event.Raise();  // "other" was removed during the raise but still runs in it; "late" waits for the next one
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other", "late"}));
}
