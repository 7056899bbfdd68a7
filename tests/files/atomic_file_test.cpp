// Saving files: new files and links, what is not a regular file, locks held by another copy of the game,
// and what killed saves leave behind. Owners and permissions are tested through the stores.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <set>

#include "atomic_file.h"
#include "temp_dir.h"

namespace quinzola {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WriteBytes;

// Saves, reads and locks real files in a temporary directory made for each test, then checks both
// the content behind the path and what else is left beside it. Rivals are played by a second
// descriptor holding flock, which works within one process because the lock belongs to the open
// file, and by forked children that are killed in the middle of saving. Saves return an error that
// is false on success, hence the ASSERT_FALSE around calls that must work.
const std::string OldContent = "old content";
const std::string NewContent = "new content, longer than the old one";

TEST(AtomicFile, ReplacesWholeKeepsTheModeAndMakesNewFiles)
{
    testing::TempDirectory directory;
    const std::string path = directory.File("table.bin");
    // The length is given because of the zero byte: 5 + 1 + 5 = 11, whereas a plain C string would
    // end after "first".
    ASSERT_FALSE(SaveWholeFile(path, std::string("first\0bytes", 11)));
    EXPECT_EQ(ReadWholeFile(path), std::string("first\0bytes", 11));
    ::chmod(path.c_str(), 0640);
    ASSERT_FALSE(SaveWholeFile(path, "second"));
    EXPECT_EQ(ReadWholeFile(path), "second");
    struct stat info {};
    ::stat(path.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // One entry means that no temporary file stayed behind; this has to be counted before the link
    // and its folder are added.
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.Path()), {}), 1);

    const std::string link = directory.File("dangling");
    // The link is relative, so it resolves from the directory that holds it. The save must create
    // the file it points to and not replace the link itself.
    fs::create_symlink("target/deep.bin", link);
    fs::create_directory(directory.File("target"));
    ASSERT_FALSE(SaveWholeFile(link, "made"));
    EXPECT_EQ(ReadBytes(directory.File("target/deep.bin")), "made");
    EXPECT_TRUE(fs::is_symlink(link));
}

TEST(AtomicFile, NotARegularFileIsReportedWithoutHanging)
{
    testing::TempDirectory directory;
    fs::create_directory(directory.File("folder"));
    // An ordinary open of a pipe blocks until the other end is opened, and nobody opens it here: a
    // save or read that did so would hang the test.
    ASSERT_EQ(::mkfifo(directory.File("pipe").c_str(), 0666), 0);
    for (const std::string& path : {directory.File("folder"), directory.File("pipe")}) {
        EXPECT_EQ(SaveWholeFile(path, "x"), MakeError(FileProblem::NotRegularFile)) << path;
        EXPECT_EQ(ReadProblem(path), MakeError(FileProblem::NotRegularFile)) << path;
        EXPECT_EQ(ReadWholeFile(path), std::nullopt) << path;
    }
    EXPECT_FALSE(ReadProblem(directory.File("missing.bin"))) << "a missing file is no problem: it is made when needed";
    const std::string ten = directory.File("ten.bin");
    testing::WriteBytes(ten, "0123456789");
    // The limit is inclusive: ten bytes pass with 10 and are too large with 9.
    EXPECT_EQ(ReadProblem(ten, 9), MakeError(FileProblem::TooLarge));
    EXPECT_EQ(ReadWholeFile(ten, 10), "0123456789");
    EXPECT_EQ(ReadWholeFile(ten, 9), std::nullopt);
}

// Another copy of the game holding the lock (or stopped in the middle of a save) delays a save by the
// wait at most, and never a read.
TEST(AtomicFile, ALockHeldElsewhereMakesTheSaveBusyAfterTheWait)
{
    testing::TempDirectory directory;
    const std::string path = directory.File("profiles.ini");
    WriteBytes(path, OldContent);
    // A read-only descriptor is enough for an exclusive flock, which does not depend on the open
    // mode.
    const int holder = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    const auto started = std::chrono::steady_clock::now();
    // The constructor does the waiting and keeps the failure; Write then returns the same error
    // and leaves the file alone.
    LockedFile file(path, WhenMissing::Fail, std::chrono::milliseconds(150));
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(file.Error(), MakeError(FileProblem::Busy));
    EXPECT_EQ(file.Write(NewContent), MakeError(FileProblem::Busy));
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    EXPECT_EQ(ReadWholeFile(path), OldContent);

    ::close(holder);
    // Closing the only descriptor of that open file released its lock, so the same wait now
    // succeeds.
    LockedFile free(path, WhenMissing::Fail, std::chrono::milliseconds(150));
    EXPECT_FALSE(free.Write(NewContent));
    EXPECT_EQ(ReadWholeFile(path), NewContent);
}

// Temporary files of killed saves go at the next save; one still being written, and the player's own
// files with similar names, stay.
TEST(AtomicFile, TheNextSaveRemovesWhatKilledSavesLeft)
{
    testing::TempDirectory directory;
    const std::string path = directory.File("profiles.ini");
    WriteBytes(path, OldContent);
    const std::string prefix = ".profiles.ini.saving-";
    EXPECT_EQ(TemporaryPrefix(path), directory.File(prefix));
    // A leftover is recognised by the prefix plus exactly six characters. AbC123 and zzzzzz fit
    // and must go; toolong1 has eight and the backup lacks the prefix, so both stay.
    for (const std::string& name : {prefix + "AbC123", prefix + "zzzzzz", prefix + "inUse1", std::string("profiles.ini.backup"),
                                    prefix + "toolong1"}) {
        WriteBytes(directory.File(name), "x");
    }
    // inUse1 has a fitting name too, and just this lock marks it as still being written.
    const int writer = ::open(directory.File(prefix + "inUse1").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    ASSERT_FALSE(SaveWholeFile(path, NewContent));
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(directory.Path())) {
        left.insert(entry.path().filename().string());
    }
    EXPECT_EQ(left, (std::set<std::string>{"profiles.ini", prefix + "inUse1", "profiles.ini.backup", prefix + "toolong1"}));
    ::close(writer);
}

// Saves killed at any moment leave the old or the new content, and after the next save no litter.
TEST(AtomicFile, KilledSavesLeaveAWholeFileAndNoLitter)
{
    testing::TempDirectory directory;
    // Different letters and lengths expose a mixture as well as a file cut short.
    const std::string a(3000, 'a');
    const std::string b(5000, 'b');
    const std::string path = directory.File("table.bin");
    WriteBytes(path, a);
    for (int round = 0; round < 30; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot run on into the rest of the test. The
            // parent kills it after 1000 to 9700 microseconds, a little later each round, to hit
            // different moments of a save.
            for (int i = 0;; ++i) {
                SaveWholeFile(path, i % 2 == 0 ? b : a);
            }
        }
        ::usleep(static_cast<useconds_t>(1000 + round * 300));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Read after waitpid, when the child is gone and can no longer change the file.
        const std::string now = ReadBytes(path);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    }
    // The kernel drops a killed process's locks, so this save can proceed and clear away the
    // temporary files left by the rounds.
    ASSERT_FALSE(SaveWholeFile(path, a));
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.Path()), {}), 1);
}

TEST(AtomicFile, CreateFileIfMissingKeepsContent)
{
    testing::TempDirectory directory;
    const std::string path = directory.File("a.ini");
    ASSERT_TRUE(CreateFileIfMissing(path));
    EXPECT_EQ(ReadWholeFile(path), "");
    testing::WriteBytes(path, "kept");
    // Succeeds for an existing file as well, without truncating it.
    ASSERT_TRUE(CreateFileIfMissing(path));
    EXPECT_EQ(ReadWholeFile(path), "kept");
}

}  // namespace
}  // namespace quinzola
