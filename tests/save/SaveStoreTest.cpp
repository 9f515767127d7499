/*
 * Checks how the save store picks, writes, replaces and deletes its files. Most tests place files
 * with chosen write times, read an entry so that the store loads the newest usable one, then save
 * and look at the folder. On a device the saves go round three files, so a failed write leaves the
 * earlier ones to load; in the editor there is one file. The loaded document stays cached until a
 * reset, which is why tests reset before they read from disk again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <climits>

#include "SaveFixture.h"
#include "engine/AtomicFileWriter.h"
#include "save/DataEntry.h"
#include "save/GameSaveData.h"
#include "save/SaveUtils.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;
using fs::path;
using Tavro::Save::DataEntry;
using Tavro::Save::GameSaveData;
using Tavro::Save::SaveUtils;

class SaveStoreTest : public SaveTest::SaveFixture {
protected:
    // What the game touches on a first run.
    static void FirstRun() {
        // Reading a missing entry stores its default, so these three reads are enough to fill a
        // document.
        EXPECT_EQ(DataEntry<int>("last_unlocked_level", 1).V(), 1);
        EXPECT_TRUE(DataEntry<bool>("SoundOn", true).V());
        EXPECT_TRUE(DataEntry<bool>("VibrationOn", true).V());
    }
    static int Level() { return DataEntry<int>("level", 0).V(); }
    // Only the cached state goes; the files stay, and the next read loads them.
    static void Reload() { SaveUtils::Reset(); }
};

// The index is that of the first save: a device steps from 0 to 1, the editor stays at 0.
struct BytesCase {
    bool editor;
    const char* expectedFile;
    int index;
};

class SaveFileBytesTest : public SaveStoreTest, public ::testing::WithParamInterface<BytesCase> {};

TEST_P(SaveFileBytesTest, FirstRunSaveMatchesTheCheckedInFile) {
    Engine::Application::SetEditor(GetParam().editor);
    FirstRun();
    SaveUtils::SaveAll();
    EXPECT_EQ(Read(File(GetParam().index)), Read(path(CUBEHOOK_SAVE_TEST_DATA) / GetParam().expectedFile));
    EXPECT_THAT(Tree(), ElementsAre("game_save/game_save_" + std::to_string(GetParam().index) + ".data"));

    Reload();
    DataEntry<int>("last_unlocked_level", 1).V(7);
    EXPECT_TRUE(DataEntry<bool>("SoundOn", false).V());  // the stored value, not the default
    Reload();
    EXPECT_EQ(DataEntry<int>("last_unlocked_level", 1).V(), 1);  // nothing reached the disk without a save
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveFileBytesTest,
                         ::testing::Values(BytesCase{false, "first_run_device.data", 1},
                                           BytesCase{true, "first_run_editor.data", 0}));

TEST_F(SaveStoreTest, SavesRotateOverThreeFilesOnADeviceAndOneInTheEditor) {
    FirstRun();
    // This is the cached document itself, so its index can be followed through the saves below.
    auto document = SaveUtils::Load<GameSaveData>();
    std::vector<int> written;
    for (int i = 0; i < 4; ++i) {
        SaveUtils::SaveAll();
        written.push_back(document->currentFileIdx);
        EXPECT_THAT(Read(File(document->currentFileIdx)),
                    HasSubstr("\"currentFileIdx\":" + std::to_string(document->currentFileIdx) + ","));
    }
    EXPECT_THAT(written, ElementsAre(1, 2, 0, 1));

    // Clears the device's files, so that the tree below can hold only what the editor wrote.
    SaveUtils::ResetAllData();
    Engine::Application::SetEditor(true);
    FirstRun();
    for (int i = 0; i < 3; ++i) SaveUtils::SaveAll();
    EXPECT_THAT(Tree(), ElementsAre("game_save/game_save_0.data"));
    EXPECT_EQ(SaveUtils::Load<GameSaveData>()->currentFileIdx, 0);
}

struct IndexCase {
    int stored;
    int next;
};

class SaveIndexTest : public SaveStoreTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(SaveIndexTest, StoredIndicesOutsideTheRingStillLandInsideIt) {
    Write(File(0), Doc(GetParam().stored, 4), 100);
    EXPECT_EQ(Level(), 4);
    SaveUtils::SaveAll();
    EXPECT_EQ(SaveUtils::Load<GameSaveData>()->currentFileIdx, GetParam().next);
    EXPECT_TRUE(fs::exists(File(GetParam().next)));
}

// The next index is the stored one plus 1, modulo 3, brought into 0 to 2. So 5 gives 6 mod 3 = 0,
// and -2 gives -1, which lands on 2. INT_MAX gives 2147483648 mod 3 = 2, a sum that does not fit
// in an int.
INSTANTIATE_TEST_SUITE_P(Indices, SaveIndexTest,
                         ::testing::Values(IndexCase{0, 1}, IndexCase{2, 0}, IndexCase{5, 0}, IndexCase{-2, 2},
                                           IndexCase{-1, 0}, IndexCase{INT_MAX, 2}, IndexCase{INT_MIN, 2}));

TEST_F(SaveStoreTest, NewestReadableFileWinsAndTheRotationContinuesFromIt) {
    Write(File(0), Doc(0, 10), 100);
    Write(File(1), Doc(1, 11), 300);
    Write(File(2), Doc(2, 12), 200);
    EXPECT_EQ(Level(), 11);
    SaveUtils::SaveAll();
    // File 1 was loaded, so file 2 is overwritten next, although file 0 is older.
    EXPECT_EQ(SaveUtils::Load<GameSaveData>()->currentFileIdx, 2);
    EXPECT_THAT(Read(File(2)), HasSubstr(R"({\"data\":11})"));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SaveStoreTest, UnreadableNewerFilesAreLoggedAndSkipped) {
    Write(File(0), Doc(0, 10), 100);
    // Valid JSON, but two values for one key cannot be paired.
    Write(File(1), R"({"keys":["a"],"jsonValues":["{\"data\":1}","{\"data\":2}"]})", 200);  // fewer keys
    Write(File(2), "{\"keys\": [\"level\"", 300);                                              // cut short
    EXPECT_EQ(Level(), 10);
    // Two lines for each bad file, its path and then the reason, starting with the newest file.
    ASSERT_EQ(errors_.size(), 4u);
    EXPECT_EQ(errors_[0], "File Corrupted " + File(2).string());
    EXPECT_THAT(errors_[1], HasSubstr("parse error"));
    EXPECT_EQ(errors_[2], "File Corrupted " + File(1).string());
    EXPECT_FALSE(errors_[3].empty());
    EXPECT_TRUE(warnings_.empty());  // something loaded: nothing is quarantined
}

TEST_F(SaveStoreTest, AnyFileNameAndAnyLayoutIsTried) {
    Write(Folder() / "copied by hand.json",
          "{\n \"jsonValues\" : [ \"{\\\"data\\\":5}\" ],\n \"extra\": {\"x\": [1]},\n \"keys\": [\"level\"] }", 100);
    EXPECT_EQ(Level(), 5);
    Reload();
    // Without keys and values the document still loads: the level falls back to its default and
    // the index 2 is kept.
    Write(Folder() / "copied by hand.json", R"({"applicationVersionAtLastSave":"9","currentFileIdx":2})", 100);
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(SaveUtils::Load<GameSaveData>()->currentFileIdx, 2);
    EXPECT_TRUE(errors_.empty());
}

struct TieCase {
    std::vector<int> tied;  // indices written at the same instant; each file holds its index as level
    int expected;
};

class SaveTieTest : public SaveStoreTest, public ::testing::WithParamInterface<TieCase> {};

TEST_P(SaveTieTest, EqualWriteTimesFollowTheRing) {
    for (int index : GetParam().tied) Write(File(index), Doc(index, index), 500, 123);
    EXPECT_EQ(Level(), GetParam().expected);
}

// The winner is the file whose successor in the ring is not among the tied ones: for 2 and 0 that
// is 0, because 1 is missing. With all three tied, each has a successor.
INSTANTIATE_TEST_SUITE_P(Ties, SaveTieTest,
                         ::testing::Values(TieCase{{0, 1}, 1}, TieCase{{1, 2}, 2}, TieCase{{2, 0}, 0},
                                           TieCase{{0, 1, 2}, 0}));  // a full cycle has no newest: name order

TEST_F(SaveStoreTest, NanosecondsDecideBetweenFilesOfTheSameSecond) {
    Write(File(2), Doc(2, 2), 500, 900);
    Write(File(0), Doc(0, 0), 500, 100);  // the ring would call 0 newer; the clock says otherwise
    EXPECT_EQ(Level(), 2);
}

TEST_F(SaveStoreTest, EveryFileUnreadableMovesThemAsideAndStartsANewDocument) {
    Write(File(0), "garbage", 100);
    Write(File(1), "[]", 200);
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(errors_.size(), 4u);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_THAT(warnings_[0], HasSubstr((data_ / "TavroGames" / "game_save.corrupt-").string()));

    const std::vector<std::string> tree = Tree();
    // Tree is sorted, so the first path is that of file 0.
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_THAT(tree[0], StartsWith("game_save.corrupt-"));
    EXPECT_THAT(tree[0], ::testing::EndsWith("/game_save_0.data"));
    EXPECT_EQ(Read(data_ / "TavroGames" / tree[0]), "garbage");

    DataEntry<int>("level", 0).V(3);
    SaveUtils::SaveAll();
    // The new document starts at index 0, so its first save goes to file 1 even though the folder
    // is empty.
    EXPECT_TRUE(fs::exists(File(1)));
    EXPECT_EQ(Tree().size(), 3u);  // the quarantined files are still there
}

TEST_F(SaveStoreTest, MissingOrEmptyFolderGivesANewCachedDocumentAndNoFiles) {
    auto first = SaveUtils::Load<GameSaveData>();
    // The same pointer, so the second call did not build another document.
    EXPECT_EQ(SaveUtils::Load<GameSaveData>(), first);
    EXPECT_TRUE(Tree().empty());
    Reload();
    fs::create_directories(Folder());
    EXPECT_EQ(Level(), 0);
    // An empty folder is not a folder of unreadable files, so nothing is moved aside.
    EXPECT_TRUE(warnings_.empty());
    EXPECT_TRUE(Tree().empty());
}

TEST_F(SaveStoreTest, AnUntouchedEntryIsWrittenBackWithItsLoadedText) {
    Write(File(0),
          R"({"currentFileIdx":0,"keys":["kept","level"],"jsonValues":["{ \"data\" : [1, 2] }","{\"data\":1}"]})", 1);
    // Only this entry is set; "kept" holds a list that is never read here, and its spacing must
    // survive the save.
    DataEntry<int>("level", 0).V(2);
    SaveUtils::SaveAll();
    EXPECT_THAT(Read(File(1)), HasSubstr(R"("jsonValues":["{ \"data\" : [1, 2] }","{\"data\":2}"])"));
}

// Fails one step of the atomic write like a full or broken disk.
class FailingWriter : public Engine::AtomicFileWriter {
public:
    enum class Step { Write, Sync, Rename };
    explicit FailingWriter(Step step) : step_(step) {}

protected:
    // Writes 10 bytes before failing, so that a partly written file is there to be cleaned up.
    void WriteAll(int fd, std::string_view bytes, const fs::path& p) override {
        if (step_ == Step::Write) {
            AtomicFileWriter::WriteAll(fd, bytes.substr(0, 10), p);
            Fail("write", p, ENOSPC);
        }
        AtomicFileWriter::WriteAll(fd, bytes, p);
    }
    void Sync(int fd, const fs::path& p) override {
        if (step_ == Step::Sync) Fail("fsync", p, EIO);
        AtomicFileWriter::Sync(fd, p);
    }
    // Fails before the real rename, when the new content is complete but not yet under its final
    // name.
    void Rename(const fs::path& from, const fs::path& to) override {
        if (step_ == Step::Rename) Fail("rename", to, EIO);
        AtomicFileWriter::Rename(from, to);
    }

private:
    Step step_;
};

class SaveFaultTest : public SaveStoreTest, public ::testing::WithParamInterface<FailingWriter::Step> {};

TEST_P(SaveFaultTest, AnInterruptedSaveLeavesThePreviousFilesIntactAndLoadable) {
    DataEntry<int>("level", 0).V(1);
    SaveUtils::SaveAll();  // 1
    DataEntry<int>("level", 0).V(2);
    SaveUtils::SaveAll();  // 2
    // Files 1 and 2 exist now, and the next save would go to file 0.
    const auto before = Tree();
    const std::string file1 = Read(File(1));
    const std::string file2 = Read(File(2));

    FailingWriter writer(GetParam());
    SaveUtils::SetWriterForTests(&writer);
    DataEntry<int>("level", 0).V(3);
    // Three attempts would go once round the ring if a failed save still moved the index, and
    // would then reach files 1 and 2.
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_THROW(SaveUtils::SaveAll(), fs::filesystem_error);
    EXPECT_EQ(SaveUtils::Load<GameSaveData>()->currentFileIdx, 2);
    EXPECT_EQ(Tree(), before);  // no temporary file left, nothing truncated
    EXPECT_EQ(Read(File(1)), file1);
    EXPECT_EQ(Read(File(2)), file2);

    Reload();
    // The 3 was only in memory, so the last completed save counts.
    EXPECT_EQ(Level(), 2);
    // The store holds a pointer to the local writer, so it is taken back before the save that has
    // to succeed.
    SaveUtils::SetWriterForTests(nullptr);
    DataEntry<int>("level", 0).V(3);
    SaveUtils::SaveAll();
    EXPECT_TRUE(fs::exists(File(0)));
}

INSTANTIATE_TEST_SUITE_P(Steps, SaveFaultTest,
                         ::testing::Values(FailingWriter::Step::Write, FailingWriter::Step::Sync,
                                           FailingWriter::Step::Rename));

// A real write failure from the kernel: the file-size limit makes write() fail with EFBIG as a full disk would.
TEST_F(SaveStoreTest, AWriteRefusedByTheKernelKeepsThePreviousFile) {
    DataEntry<int>("level", 0).V(1);
    SaveUtils::SaveAll();
    const std::string file1 = Read(File(1));
    // Makes the document larger than the 1024 bytes allowed below.
    DataEntry<std::string>("padding", "").V(std::string(4096, 'x'));

    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process; when it is ignored, write() returns EFBIG instead.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, because an ordinary process could not raise the hard limit
    // again.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool threw = false;
    // Caught by hand so that the error code can be checked and the limit, which holds for the
    // whole process, is put back afterwards.
    try {
        SaveUtils::SaveAll();
    } catch (const fs::filesystem_error& error) {
        threw = true;
        EXPECT_EQ(error.code(), std::errc::file_too_large);
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(threw);
    EXPECT_EQ(Read(File(1)), file1);
    EXPECT_THAT(Tree(), ElementsAre("game_save/game_save_1.data"));
}

TEST_F(SaveStoreTest, DeleteDirectoryRemovesLinksNotTheirTargets) {
    const fs::path outside = data_ / "outside";
    fs::create_directories(outside);
    Write(outside / "precious", "keep", 1);
    Write(data_ / "TavroGames" / "Logs" / "log.txt", "log", 1);
    Write(File(1), Doc(1, 1), 1);
    // A read-only file must not stop the deletion.
    fs::permissions(File(1), fs::perms::owner_read, fs::perm_options::replace);
    fs::create_directory_symlink(outside, Folder() / "link");
    fs::create_symlink(outside / "precious", data_ / "TavroGames" / "file-link");

    SaveUtils::ResetAllData();
    EXPECT_FALSE(fs::exists(data_ / "TavroGames"));
    EXPECT_EQ(Read(outside / "precious"), "keep");
    EXPECT_NO_THROW(SaveUtils::DeleteAllSaveFiles());  // already gone

    fs::create_directory_symlink(outside, data_ / "root-link");
    // Here the directory to delete is itself a link: the link goes and the folder behind it stays.
    SaveUtils::DeleteDirectory(data_ / "root-link");
    // symlink_status looks at the link itself; plain exists would follow it to its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(data_ / "root-link")));
    EXPECT_EQ(Read(outside / "precious"), "keep");
}

TEST_F(SaveStoreTest, PathsFollowTheDataFolder) {
    EXPECT_EQ(SaveUtils::RootPath(), (data_ / "TavroGames").string());
    // The type's name is used twice, for the folder and as the start of the file name.
    EXPECT_EQ(SaveUtils::GetFilePath("game_save", 2), (data_ / "TavroGames/game_save/game_save_2.data").string());
}

}  // namespace
