/*
 * Checks when the log writer starts, which bytes it appends and how it recovers when its file or
 * folder is missing or blocked. Fixture tests start the writer themselves with Logger::Init, feed
 * it through the engine log or directly through OnLogMessageReceived, and compare the whole file.
 * The boot test at the end leaves the start to the test host instead. The remote file name is
 * tested as a plain function of name, model and time.
 */
#include "devui/Logger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "DevUITestFixture.h"
#include "engine/testing/Host.h"

namespace {

namespace fs = std::filesystem;
using Tavro::DevelopmentUI::Logger;
using ::testing::StartsWith;

class LoggerTest : public DevUITesting::DevUIFixture {
protected:
    fs::path LogFile() const { return dataDir_ / "TavroGames" / "Logs" / "log.txt"; }
};

TEST_F(LoggerTest, LockedDeviceNeverSubscribesNorCreatesTheFolder) {
    Logger::Init();
    for (int i = 0; i < 100; ++i) Engine::Log::Info("message " + std::to_string(i));
    EXPECT_FALSE(Logger::IsInitialized());
    EXPECT_FALSE(fs::exists(dataDir_ / "TavroGames"));
}

TEST_F(LoggerTest, UnlockedWriterStartsWithInitAndAppendsExactlyMessageLineFeedStackTrace) {
    Unlock();
    Logger::Init();
    Logger::Init();  // once per run
    ASSERT_TRUE(Logger::IsInitialized());
    EXPECT_EQ(Logger::LogFilePath(), LogFile().string());

    Engine::Log::Warning("w");
    Logger::OnLogMessageReceived("A", "S", Engine::LogType::Error);
    // A record is the message, a line feed and the stack trace, with nothing added after the
    // trace. "A" with "S" therefore ends in a bare S, and the next record follows on the same line
    // as "Smulti".
    Logger::OnLogMessageReceived("multi\nline", "at f()\nat g()\n", Engine::LogType::Exception);
    // The engine's own stack traces are empty, so each of its records ends with the line feed.
    EXPECT_EQ(ReadAll(LogFile()), "[Logger] Init\nw\nA\nSmulti\nline\nat f()\nat g()\n");
}

TEST_F(LoggerTest, EditorModeLogsWithoutTheStoredFlag) {
    // Takes the place of Unlock, which this test never calls.
    Engine::Application::SetEditor(true);
    Logger::Init();
    EXPECT_THAT(ReadAll(LogFile()), StartsWith("[Logger] Init\n"));
}

TEST_F(LoggerTest, RecordsOfEightThreadsNeverInterleave) {
    Unlock();
    Logger::Init();
    constexpr int kThreads = 8;
    constexpr int kMessages = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            // The padding runs from 0 to 96 characters, so records differ in length and a torn or
            // mixed one shows. Message 100 ends in three x's.
            for (int i = 0; i < kMessages; ++i)
                Engine::Log::Info("thread " + std::to_string(t) + " message " + std::to_string(i) + " " +
                                  std::string(static_cast<std::size_t>(i % 97), 'x'));
        });
    for (auto& thread : threads) thread.join();

    std::istringstream lines(ReadAll(LogFile()));
    std::string line;
    // The Init line is taken off first, since the loop below accepts thread records only.
    std::getline(lines, line);
    EXPECT_EQ(line, "[Logger] Init");
    std::set<std::string> seen;
    while (std::getline(lines, line)) {
        ASSERT_TRUE(seen.insert(line).second) << "duplicate record: " << line;
        int t = -1;
        int i = -1;
        // The two numbers read from the line are enough to rebuild it in full, so the comparison
        // below catches a record with foreign text in its tail.
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d message %d", &t, &i), 2) << line;
        EXPECT_EQ(line, "thread " + std::to_string(t) + " message " + std::to_string(i) + " " +
                            std::string(static_cast<std::size_t>(i % 97), 'x'));
    }
    // With duplicates ruled out above, 8 * 500 = 4000 distinct lines mean that no record was lost.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kMessages));
}

TEST_F(LoggerTest, AppendFailureThrowsWithoutHoldingTheLockAndTheNextAppendWorks) {
    Unlock();
    Logger::Init();
    fs::remove(LogFile());
    fs::create_directory(LogFile());  // a folder where the file should be: every append fails
    EXPECT_THROW(Logger::OnLogMessageReceived("lost", "", Engine::LogType::Info), std::runtime_error);
    // The second call shows that a failed append leaves the logger able to try, and fail, again.
    EXPECT_THROW(Logger::OnLogMessageReceived("lost", "", Engine::LogType::Info), std::runtime_error);
    // Through the engine log the failure stays on stderr and the caller goes on.
    EXPECT_NO_THROW(Engine::Log::Info("lost too"));
    { auto lock = Logger::LockFile(); }  // the lock was released

    fs::remove(LogFile());
    Engine::Log::Info("kept");
    // The Init line went away with the first file, so the new one holds this record alone.
    EXPECT_EQ(ReadAll(LogFile()), "kept\n");
}

TEST_F(LoggerTest, FolderComesBackAfterAllDataIsDeleted) {
    Unlock();
    Logger::Init();
    {
        // Holding the lock keeps appends out during the deletion. The scope must end before the
        // next message is logged, because that append needs the file again.
        auto lock = Logger::LockFile();
        fs::remove_all(dataDir_ / "TavroGames");
    }
    Engine::Log::Info("after reset");
    // The append itself brings the folder back, without a second Init line.
    EXPECT_EQ(ReadAll(LogFile()), "after reset\n");
}

TEST_F(LoggerTest, InitThatCannotCreateTheFolderStaysUninitializedAndCanBeRetried) {
    Unlock();
    // A plain file with the folder's name makes creating the directory fail.
    std::ofstream(dataDir_ / "TavroGames") << "a file in the way";
    Logger::Init();
    EXPECT_FALSE(Logger::IsInitialized());
    fs::remove(dataDir_ / "TavroGames");
    Logger::Init();
    EXPECT_TRUE(Logger::IsInitialized());
    // A single Init line shows that the failed attempt wrote nothing that turns up later.
    EXPECT_EQ(ReadAll(LogFile()), "[Logger] Init\n");
}

TEST(LoggerNameTest, RemoteFileNameFormatsTheTimeAndCleansNameAndModel) {
    std::tm at{};
    at.tm_mday = 18;
    at.tm_mon = 11;  // December
    at.tm_hour = 2;
    at.tm_min = 5;
    struct Case {
        const char* name;
        const char* model;
        const char* expected;
    };
    // A replaced character becomes one underscore, even if it takes two bytes: the two after "Gr"
    // give two, and the separator makes three. An empty name or model also turns into one
    // underscore, so two empty parts and two separators give four. Dots stay, as ".._Tab" shows.
    const Case cases[] = {
        {"Tab", "X1", "Tab_X1_18-12_02-05.txt"},
        {"../Tab", "X1", ".._Tab_X1_18-12_02-05.txt"},
        {"Ta?b", "X 1", "Ta_b_X_1_18-12_02-05.txt"},
        {"Tab\nrm", "X1\r", "Tab_rm_X1__18-12_02-05.txt"},
        {"Gr\xC3\xBC\xC3\x9F", "X1", "Gr___X1_18-12_02-05.txt"},
        {"", "", "____18-12_02-05.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Logger::RemoteFileName(c.name, c.model, at), c.expected);
    }
}

}  // namespace

namespace {

// Uses no fixture, so it silences stderr and resets the logger itself.
TEST(LoggerBootTest, EachBootStartsTheWriterInThatBootsDataFolder) {
    Engine::Log::SetStderrEnabled(false);
    std::string first;
    {
        Engine::Testing::HostOptions options;
        // Editor mode lets the writer start at boot without a login.
        options.editor = true;
        Engine::Testing::Host host(options);
        // Copied out because the path is checked after this host is gone.
        first = host.DataPath();
        EXPECT_TRUE(Tavro::DevelopmentUI::Logger::IsInitialized());
        EXPECT_EQ(DevUITesting::DevUIFixture::ReadAll(fs::path(first) / "TavroGames" / "Logs" / "log.txt"),
                  "[Logger] Init\n");
    }
    {
        Engine::Testing::HostOptions options;
        options.editor = true;
        Engine::Testing::Host host(options);
        Engine::Log::Info("second");
        EXPECT_EQ(DevUITesting::DevUIFixture::ReadAll(fs::path(host.DataPath()) / "TavroGames" / "Logs" / "log.txt"),
                  "[Logger] Init\nsecond\n");
    }
    // "second" was logged after the first host ended; a writer still tied to the old path would
    // have made this folder again.
    EXPECT_FALSE(fs::exists(first)) << "the first host's folder must not come back";
    {
        Engine::Testing::Host host;  // a device whose console was never unlocked
        EXPECT_FALSE(Tavro::DevelopmentUI::Logger::IsInitialized());
        Engine::Log::Info("not kept");
        EXPECT_FALSE(fs::exists(fs::path(host.DataPath()) / "TavroGames"));
    }
    Tavro::DevelopmentUI::Logger::ResetForTests();
    Engine::Log::SetStderrEnabled(true);
}

}  // namespace
