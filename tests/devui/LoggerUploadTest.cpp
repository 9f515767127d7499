/*
 * Uploads the log file to a real FTP server on the local machine and checks both the stored copy
 * and the failures. SetUp fixes the device name, model and clock, so the remote name is known
 * beforehand as Tab_X1_18-12_02-05.txt. The server's root lies inside the test's data folder,
 * which lets tests look at the stored files directly. Failure cases go through ExpectFailure,
 * which also checks that the logger is no longer paused and still writes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DevUITestFixture.h"
#include "FtpTestServer.h"
#include "devui/FtpUpload.h"
#include "devui/Logger.h"

namespace {

namespace fs = std::filesystem;
using DevUITesting::FtpTestServer;
using Tavro::DevelopmentUI::Logger;
using Tavro::DevelopmentUI::UploadError;
using ::testing::HasSubstr;
using ::testing::Not;

// Test-only accounts of the throw-away server.
constexpr const char* kWriter = "writer";
constexpr const char* kWriterPassword = "writer-pw-for-tests";
constexpr const char* kReader = "reader";
constexpr const char* kReaderPassword = "reader-pw-for-tests";
constexpr const char* kFailing = "failing";
constexpr const char* kFailingPassword = "failing-pw-for-tests";

class LoggerUploadTest : public DevUITesting::DevUIFixture {
protected:
    void SetUp() override {
        // Must run first: it empties and creates dataDir_, and its resets would come too late
        // after the settings made below.
        DevUIFixture::SetUp();
        root_ = dataDir_ / "ftp-root";
        fs::create_directories(root_);
        server_ = std::make_unique<FtpTestServer>(
            root_.string(), std::vector<DevUITesting::FtpUser>{{kWriter, kWriterPassword, true},
                                                               {kReader, kReaderPassword, false},
                                                               {kFailing, kFailingPassword, true, true}});
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a missing server.
        ASSERT_NE(server_->Port(), 0);
        Engine::Device::SetDeviceName("Tab");
        Engine::Device::SetDeviceModel("X1");
        Logger::SetClockForTests([] {
            std::tm at{};
            at.tm_mday = 18;
            at.tm_mon = 11;
            at.tm_hour = 2;
            at.tm_min = 5;
            return at;
        });
        // Init on a locked device would not start the writer, and there would be no log to upload.
        Unlock();
        Logger::Init();
    }
    void TearDown() override {
        // The server stops before the base class deletes the folder it serves.
        server_.reset();
        DevUIFixture::TearDown();
    }

    std::string LogText() const { return ReadAll(dataDir_ / "TavroGames" / "Logs" / "log.txt"); }

    // Expects an upload failure whose text never carries the credentials, then checks that logging goes on.
    void ExpectFailure(const std::string& server, const std::string& user, const std::string& password,
                       const std::string& mentions, const std::string& neverShown = "") {
        try {
            (void)Logger::UploadLogFileFTP(server, user, password);
            // Reached only if the upload returned normally. An exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << "no failure";
        } catch (const UploadError& error) {
            EXPECT_THAT(error.what(), HasSubstr(mentions));
            // The password passed in must not be empty: every text contains the empty string, so
            // this check would then fail.
            EXPECT_THAT(error.what(), Not(HasSubstr(password)));
            if (!neverShown.empty()) {
                EXPECT_THAT(error.what(), Not(HasSubstr(neverShown)));
            }
        }
        EXPECT_FALSE(Logger::IsPaused());
        Engine::Log::Info("after the failure");
        EXPECT_THAT(LogText(), HasSubstr("after the failure\n"));
    }

    fs::path root_;
    std::unique_ptr<FtpTestServer> server_;
};

TEST_F(LoggerUploadTest, StoresAByteIdenticalCopyUnderTheDeviceModelAndTime) {
    // Binary bytes and line ends that a text-mode transfer would rewrite.
    Logger::OnLogMessageReceived(std::string("bin\0\xff\xfe\r\n", 7), std::string(5000, 'z'), Engine::LogType::Info);
    // The length of 7 keeps the zero byte and stops after \r; the line feed the logger adds then
    // completes a \r\n pair in the file.
    const std::string before = LogText();

    EXPECT_EQ(Logger::UploadLogFileFTP(server_->Address(), kWriter, kWriterPassword), "Tab_X1_18-12_02-05.txt");
    EXPECT_EQ(ReadAll(root_ / "Tab_X1_18-12_02-05.txt"), before);
    EXPECT_FALSE(Logger::IsPaused());
}

TEST_F(LoggerUploadTest, DeviceNameWithSlashQuestionMarkOrLineBreakIsStoredUnderItsCleanedName) {
    // All three names clean to Ta_b, so each round uploads under the same remote name.
    for (const char* name : {"Ta/b", "Ta?b", "Ta\nb"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(name)));
        Engine::Device::SetDeviceName(name);
        EXPECT_EQ(Logger::UploadLogFileFTP(server_->Address(), kWriter, kWriterPassword), "Ta_b_X1_18-12_02-05.txt");
        EXPECT_EQ(ReadAll(root_ / "Ta_b_X1_18-12_02-05.txt"), LogText());
        // Removed so that the next round cannot pass on this round's file.
        fs::remove(root_ / "Ta_b_X1_18-12_02-05.txt");
    }
    // An empty root shows that nothing was stored under another name, such as b in a folder Ta.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 0);
}

TEST_F(LoggerUploadTest, WrongPasswordFails) { ExpectFailure(server_->Address(), kWriter, "wrong-pw", "Tab_X1"); }

TEST_F(LoggerUploadTest, ReadOnlyAccountFailsAndStoresNothing) {
    ExpectFailure(server_->Address(), kReader, kReaderPassword, "Tab_X1");
    EXPECT_FALSE(fs::exists(root_ / "Tab_X1_18-12_02-05.txt"));
}

TEST_F(LoggerUploadTest, TransferThatTheServerDoesNotConfirmFails) {
    // This account takes the whole file and then answers 451, so sending all the bytes is not
    // enough for success. The error must carry the reply code.
    ExpectFailure(server_->Address(), kFailing, kFailingPassword, "451");
}

TEST_F(LoggerUploadTest, StoppedServerFails) {
    const std::string address = server_->Address();
    server_->Stop();
    // Stop leaves the port number as it was but nothing listens there now, and the error must name
    // the address that was tried.
    ExpectFailure(address, kWriter, kWriterPassword, address);
}

TEST_F(LoggerUploadTest, MissingLogFileFails) {
    // Only the upload needs the file to exist; the message ExpectFailure logs afterwards creates
    // it again.
    fs::remove(dataDir_ / "TavroGames" / "Logs" / "log.txt");
    ExpectFailure(server_->Address(), kWriter, kWriterPassword, "does not exist");
}

TEST_F(LoggerUploadTest, FtpsThatTheServerCannotProvideFailsInsteadOfSendingInTheClear) {
    Tavro::DevelopmentUI::DevUIBuildSettings settings;
    settings.ftpUseTls = true;
    Tavro::DevelopmentUI::BuildSettings::Set(settings);
    ExpectFailure(server_->Address(), kWriter, kWriterPassword, "Tab_X1");
    // The account and password are good, so a fallback to plain FTP would have stored the file.
    EXPECT_FALSE(fs::exists(root_ / "Tab_X1_18-12_02-05.txt"));
}

TEST_F(LoggerUploadTest, ServerMustBeAHostOrHostAndPort) {
    // Anything else could smuggle a user, a path or a second URL into the request.
    for (const std::string bad : {"writer:leaked-pw@127.0.0.1", "127.0.0.1/dir", "127.0.0.1:0", "127.0.0.1:70000", "",
                                  "127.0.0.1:21?x", "ftp://127.0.0.1", "127.0.0.1 :21", "[::1"}) {
        SCOPED_TRACE(bad);
        // The first entry carries its own password, which must stay out of the error as well.
        // Ports 0 and 70000 lie outside 1 to 65535, and "[::1" lacks its closing bracket.
        ExpectFailure(bad, kWriter, kWriterPassword, "host or host:port", "leaked-pw");
    }
    // These go to the check alone, with no connection made. The port may be left out, and an IPv6
    // address stands in brackets.
    for (const char* good : {"127.0.0.1", "ftp.example.org:2121", "localhost", "[::1]:21"})
        EXPECT_TRUE(Tavro::DevelopmentUI::IsValidFtpServer(good)) << good;
}

}  // namespace
