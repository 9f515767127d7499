/*
 * Replaces a file through AtomicFileWriter while one chosen step fails, and checks that the target
 * then holds either the whole old or the whole new content and that no temporary file remains.
 * Replace runs through virtual steps, which FailingWriter overrides to throw at the step given by
 * the test parameter and to do the real work otherwise. Each test works in its own new folder, so
 * counting directory entries is enough to find leftovers.
 */
#include "engine/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// None lets every step succeed, which makes the plain replacement one more case of the same test.
enum class Step { Open, Write, Sync, Close, Rename, SyncDirectory, None };

// Fails one step the way the disk would (ENOSPC on write, EIO elsewhere); the others are the real calls.
class FailingWriter : public Engine::AtomicFileWriter {
public:
    explicit FailingWriter(Step failAt) : failAt_(failAt) {}

protected:
    int Open(const fs::path& p) override {
        if (failAt_ == Step::Open) Fail("open", p, EIO);
        return AtomicFileWriter::Open(p);
    }
    void WriteAll(int fd, std::string_view bytes, const fs::path& p) override {
        if (failAt_ == Step::Write) {
            // For the 11 bytes of "new content" 5 reach the disk, so cleanup has to deal with a
            // temporary file that exists and is incomplete.
            AtomicFileWriter::WriteAll(fd, bytes.substr(0, bytes.size() / 2), p);  // a partial write, then full
            Fail("write", p, ENOSPC);
        }
        AtomicFileWriter::WriteAll(fd, bytes, p);
    }
    void Sync(int fd, const fs::path& p) override {
        if (failAt_ == Step::Sync) Fail("fsync", p, EIO);
        AtomicFileWriter::Sync(fd, p);
    }
    void Close(int fd, const fs::path& p) override {
        // The descriptor is really closed before the failure is raised; otherwise the test itself
        // would leak it.
        AtomicFileWriter::Close(fd, p);
        if (failAt_ == Step::Close) Fail("close", p, EIO);
    }
    void Rename(const fs::path& from, const fs::path& to) override {
        if (failAt_ == Step::Rename) Fail("rename", to, EIO);
        AtomicFileWriter::Rename(from, to);
    }
    void SyncDirectory(const fs::path& d) override {
        // This step comes after the rename, so its failure is reported although the target is
        // already replaced.
        if (failAt_ == Step::SyncDirectory) Fail("fsync directory", d, EIO);
        AtomicFileWriter::SyncDirectory(d);
    }

private:
    Step failAt_;
};

class AtomicFileWriterTest : public ::testing::TestWithParam<Step> {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X's, so this must be a modifiable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/cubehook-atomic-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        std::ofstream(dir_ / "target") << "old content";
    }
    void TearDown() override { fs::remove_all(dir_); }
    [[nodiscard]] std::string Target() const {
        std::ifstream in(dir_ / "target");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir_;
};

TEST_P(AtomicFileWriterTest, AFailedStepLeavesTheOldFileAndNoTemporary) {
    FailingWriter writer(GetParam());
    if (GetParam() == Step::None) {
        writer.Replace(dir_ / "target", "new content");
        EXPECT_EQ(Target(), "new content");
    } else {
        EXPECT_THROW(writer.Replace(dir_ / "target", "new content"), fs::filesystem_error);
        // Past the rename only the folder's fsync failed: the new content is in place, just not known durable.
        EXPECT_EQ(Target(), GetParam() == Step::SyncDirectory ? "new content" : "old content");
    }
    // One entry means that the target alone is left, so the temporary file was renamed or removed
    // on this path.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, AtomicFileWriterTest,
                         ::testing::Values(Step::Open, Step::Write, Step::Sync, Step::Close, Step::Rename,
                                           Step::SyncDirectory, Step::None));

TEST(AtomicFileWriterTempTest, TemporaryFileMayLiveInAnotherFolderOfTheSameFileSystem) {
    char pattern[] = "/tmp/cubehook-atomic-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    fs::create_directories(dir / "docs");
    fs::create_directories(dir / "tmp");
    // The third argument is the folder for the temporary file. A rename cannot cross file systems,
    // so both folders lie under the same parent here.
    Engine::AtomicFileWriter::Default().Replace(dir / "docs" / "file", "bytes", dir / "tmp");
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
    EXPECT_EQ(fs::file_size(dir / "docs" / "file"), 5u);
    fs::remove_all(dir);
}

}  // namespace
