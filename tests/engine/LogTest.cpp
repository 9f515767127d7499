/*
 * Tests delivery of log lines to subscribers: from many threads, past subscribers that throw, and
 * while the set of subscribers changes during a call. The log is global, so the fixture records
 * each id handed out by Subscribe and removes them all in TearDown. Tests therefore subscribe
 * through Add and not directly.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::Log;
using Engine::LogType;

// Keeps stderr quiet and removes every subscriber a test added, even when the test fails.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override {
        for (auto id : ids_) Log::Unsubscribe(id);
        Log::SetStderrEnabled(true);
    }
    // The subscribers capture locals of the test by reference, so none may outlive its test.
    // Remembering the id here lets TearDown remove them even after a failed ASSERT has left the
    // test early.
    std::uint64_t Add(Log::Subscriber subscriber) {
        ids_.push_back(Log::Subscribe(std::move(subscriber)));
        return ids_.back();
    }

private:
    std::vector<std::uint64_t> ids_;
};

struct Line {
    std::string text;
    LogType type;
};

TEST_F(LogTest, EveryLineOfEightThreadsReachesTheSubscriberExactlyOnce) {
    constexpr int kThreads = 8;
    constexpr int kLines = 500;
    std::mutex mutex;
    // A multiset keeps duplicates, so a line delivered twice is noticed; a set would hide it.
    std::multiset<std::string> seen;
    Add([&](const std::string& message, const std::string&, LogType) {
        // The subscriber is reached from several logging threads, and inserting without the lock
        // would be a data race.
        std::lock_guard lock(mutex);
        seen.insert(message);
    });

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::Info("t" + std::to_string(t) + " line " + std::to_string(i));
        });
    // After the joins no other thread touches seen, so it can be read below without the lock.
    for (auto& thread : threads) thread.join();

    // 8 threads with 500 lines each make 4000 entries. Together with a count of 1 for each text,
    // this rules out lost, doubled and foreign lines.
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLines));
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kLines; ++i)
            EXPECT_EQ(seen.count("t" + std::to_string(t) + " line " + std::to_string(i)), 1u);
}

// The two throwing subscribers sit between two that record, so the last list stays empty if an
// exception stops delivery. The thrown 42 is not a std::exception and needs a handler that accepts
// other types.
TEST_F(LogTest, ThrowingSubscriberIsIsolatedFromOthersAndCaller) {
    std::vector<std::string> before;
    std::vector<std::string> after;
    Add([&](const std::string& m, const std::string&, LogType) { before.push_back(m); });
    Add([](const std::string&, const std::string&, LogType) { throw std::runtime_error("subscriber broke"); });
    Add([](const std::string&, const std::string&, LogType) { throw 42; });
    Add([&](const std::string& m, const std::string&, LogType) { after.push_back(m); });

    EXPECT_NO_THROW(Log::Warning("one"));
    EXPECT_NO_THROW(Log::Error("two"));
    EXPECT_EQ(before, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(after, (std::vector<std::string>{"one", "two"}));
}

TEST_F(LogTest, SubscriberMaySubscribeUnsubscribeAndLogFromInside) {
    std::vector<std::string> inner;
    std::uint64_t self = 0;
    std::uint64_t added = 0;
    // self is captured by reference because Add returns the id only after the lambda exists; it is
    // set by the time a line arrives.
    self = Add([&](const std::string& m, const std::string&, LogType) {
        // The nested Log::Info comes back into the subscribers while this one is still running.
        // Reacting only to "first" prevents endless recursion.
        if (m != "first") return;
        added = Add([&](const std::string& m2, const std::string&, LogType) { inner.push_back(m2); });
        Log::Unsubscribe(self);
        Log::Info("nested");
    });

    Log::Info("first");
    Log::Info("second");
    // The subscriber added during "first" missed it but saw the nested line and everything after.
    EXPECT_EQ(inner, (std::vector<std::string>{"nested", "second"}));
    EXPECT_NE(added, 0u);
}

TEST_F(LogTest, LineKindsAndExceptionText) {
    std::vector<Line> lines;
    Add([&](const std::string& m, const std::string& stack, LogType type) {
        lines.push_back({m, type});
        EXPECT_TRUE(stack.empty());
    });

    Log::Info("i");
    Log::Warning("w");
    Log::Error("e");
    // An exception object is logged with its type name in front of its message, while a plain
    // string, as in the next call, is passed on unchanged.
    Log::Exception(std::out_of_range("index 3"));
    Log::Exception("raw");

    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].type, LogType::Info);
    EXPECT_EQ(lines[1].type, LogType::Warning);
    EXPECT_EQ(lines[2].type, LogType::Error);
    EXPECT_EQ(lines[3].type, LogType::Exception);
    EXPECT_EQ(lines[3].text, "std::out_of_range: index 3");
    EXPECT_EQ(lines[4].type, LogType::Exception);
    EXPECT_EQ(lines[4].text, "raw");
}

TEST_F(LogTest, UnsubscribedSubscriberGetsNothing) {
    int calls = 0;
    auto id = Add([&](const std::string&, const std::string&, LogType) { ++calls; });
    Log::Info("a");
    Log::Unsubscribe(id);
    // Removing an id twice must have no effect. TearDown relies on this, since it removes this id
    // once more.
    Log::Unsubscribe(id);
    Log::Info("b");
    EXPECT_EQ(calls, 1);
}

}  // namespace
