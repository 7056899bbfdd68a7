// Saving files as players' desktops have them: shared folders, sticky folders, links, read-only files,
// full disks, locks held by another copy of the game, and what killed saves leave behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <set>

#include "as_user.h"
#include "atomic_file.h"
#include "temp_dir.h"

namespace quinzola {
namespace {

namespace fs = std::filesystem;
using testing::Identity;
using testing::ReadBytes;
using testing::WriteBytes;

// The lengths matter: 11 bytes here and 36 in the new content, with the 16-byte file size limit of
// the full-disk cases in between.
const std::string OldContent = "old content";
const std::string NewContent = "new content, longer than the old one";

// One row of the table below: who owns the folder and the file, which modes they have, who saves,
// and what the save must report. The file's owner, group and mode serve both as the setup and as
// the expected state afterwards.
struct Situation {
    const char* name;
    mode_t folderMode;
    Identity folderOwner;
    mode_t fileMode;
    Identity fileOwner;
    Identity saver;
    std::error_code expected;  // empty: the save succeeds
    bool throughLink = false;
    // RLIMIT_FSIZE makes a write past the limit fail with EFBIG, so no small file system has to be
    // mounted.
    bool fileSizeLimit = false;  // stands in for a full disk
};

std::ostream& operator<<(std::ostream& out, const Situation& situation) { return out << situation.name; }

using testing::Member;
using testing::Owner;
using testing::Root;
using testing::Stranger;
// The owner's user id with the shared group, so that members get at the file through the group
// bits of its mode.
const Identity SharedOwner{Owner.uid, testing::SharedGroup, {}};
const std::error_code Denied = SystemError(EACCES);

class Saving : public ::testing::TestWithParam<Situation> {};

// Whatever happens, the file stays what it was: same owner, group and mode, a link stays a link, and
// no temporary file is left; only its content changes, and only on success.
TEST_P(Saving, KeepsTheFileWhatItIsAndReportsFailures)
{
    if (!testing::CanChangeUser()) {
        GTEST_SKIP() << "needs root to set up owners and drop to players";
    }
    const Situation& situation = GetParam();
    testing::TempDirectory directory;
    // The saver may be another user and has to pass through this folder to reach the one below it.
    fs::permissions(directory.Path(), fs::perms(0755));
    const fs::path folder = directory.Path() / "shared";
    fs::create_directory(folder);
    const fs::path file = folder / "profiles.ini";
    WriteBytes(file.string(), OldContent);
    // Setup runs as root, which alone may give files to other users. The folder gets its final
    // owner and mode last, after the file inside has been made.
    ASSERT_EQ(::chown(file.c_str(), situation.fileOwner.uid, situation.fileOwner.gid), 0);
    ASSERT_EQ(::chmod(file.c_str(), situation.fileMode), 0);
    ASSERT_EQ(::chown(folder.c_str(), situation.folderOwner.uid, situation.folderOwner.gid), 0);
    ASSERT_EQ(::chmod(folder.c_str(), situation.folderMode), 0);
    fs::path path = file;
    if (situation.throughLink) {
        path = directory.Path() / "profiles.ini";
        // A relative target is resolved from the folder that holds the link, not from the current
        // directory. The save therefore has to work in "shared", where the real file lives, and
        // must not put a regular file in place of the link.
        fs::create_symlink("shared/profiles.ini", path);
    }

    const int result = testing::RunAs(situation.saver, [&] {
        // By default SIGXFSZ kills the process that writes past the limit. Ignored, it lets the
        // write return EFBIG, which the save can then report. With 16 bytes allowed, the 36 new
        // bytes cannot be completed, but the 11 old ones still fit if they have to be put back.
        if (situation.fileSizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{16, 16};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        const std::error_code error = SaveWholeFile(path.string(), NewContent);
        // The exact code is compared, so a save that fails for another reason counts as a failure
        // too. The message goes to stderr, and the return value carries the verdict out of RunAs.
        if (error != situation.expected) {
            std::cerr << "save reported '" << error.message() << "'\n";
            return 1;
        }
        return 0;
    });
    EXPECT_EQ(result, 0);

    // An error_code is true when it holds an error, so a failed save must leave the old bytes
    // complete, even when it broke off in the middle of writing.
    EXPECT_EQ(ReadBytes(file.string()), situation.expected ? OldContent : NewContent);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, situation.fileOwner.uid);
    EXPECT_EQ(after.st_gid, situation.fileOwner.gid);
    // The mask 07777 takes in the set-user-id, set-group-id and sticky bits besides the
    // permissions, so a save that adds one of them is noticed.
    EXPECT_EQ(after.st_mode & 07777, situation.fileMode);
    // is_symlink looks at the link itself and does not follow it, unlike the stat call above.
    EXPECT_EQ(fs::is_symlink(path), situation.throughLink);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "only the file itself is in its folder";
}

// The rows differ in whether a new file can take the old one's place. An ordinary user cannot give
// a file to another owner, so a member's save has to write into the existing file, as it must
// where the folder is not writable. The kernel would let root write a 0444 file, so the refusal
// expected there has to come from the save itself. Mode 0602 lets others write but not read, and
// that is refused as well.
INSTANTIATE_TEST_SUITE_P(
    AtomicFile, Saving,
    ::testing::Values(
        Situation{"group member saves a shared file", 0775, SharedOwner, 0664, SharedOwner, Member, {}},
        Situation{"root saves a shared file", 0775, SharedOwner, 0664, SharedOwner, Root, {}},
        Situation{"owner saves a file of his other group", 0775, SharedOwner, 0664, SharedOwner, Owner, {}},
        Situation{"writable file in a folder the player cannot write", 0755, Root, 0666, Owner, Member, {}},
        Situation{"someone else's file in a sticky folder", 01777, Root, 0666, Owner, Member, {}},
        Situation{"symbolic link into another folder", 0755, Owner, 0640, Owner, Owner, {}, true},
        Situation{"read-only file", 0775, SharedOwner, 0444, SharedOwner, Owner, Denied},
        Situation{"read-only file saved by root", 0775, SharedOwner, 0444, SharedOwner, Root, Denied},
        Situation{"read-only folder and file", 0555, Owner, 0444, Owner, Member, Denied},
        Situation{"file the player cannot read", 0777, Owner, 0602, Owner, Stranger, Denied},
        Situation{"disk full, replacing", 0775, SharedOwner, 0664, SharedOwner, Owner, SystemError(EFBIG), false, true},
        Situation{"disk full, in place", 0775, SharedOwner, 0664, SharedOwner, Member, SystemError(EFBIG), false, true}),
    [](const ::testing::TestParamInfo<Situation>& info) {
        // GoogleTest accepts letters, digits and underscores in parameter names, and they must be
        // unique. Two situations whose names differ only in punctuation would therefore collide
        // here.
        std::string name = info.param.name;
        for (char& ch : name) {
            // isalnum is undefined for negative values, which a plain char can hold, hence the
            // cast.
            ch = std::isalnum(static_cast<unsigned char>(ch)) != 0 ? ch : '_';
        }
        return name;
    });

TEST(AtomicFile, ReplacesWholeKeepsTheModeAndMakesNewFiles)
{
    testing::TempDirectory directory;
    const std::string path = directory.File("table.bin");
    // The length 11 is given because a string built from the literal alone would end at the null
    // byte after "first". ASSERT_FALSE passes on an empty error_code, which means success.
    ASSERT_FALSE(SaveWholeFile(path, std::string("first\0bytes", 11)));
    EXPECT_EQ(ReadWholeFile(path), std::string("first\0bytes", 11));
    ::chmod(path.c_str(), 0640);
    ASSERT_FALSE(SaveWholeFile(path, "second"));
    EXPECT_EQ(ReadWholeFile(path), "second");
    struct stat info {};
    ::stat(path.c_str(), &info);
    // 0640 differs from what the usual umask gives a new file (0644), so a replacement that did
    // not copy the mode would show.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.Path()), {}), 1);

    // The link is made before its target exists. The save has to follow it and create
    // target/deep.bin, leaving the link in place.
    fs::create_symlink("target/deep.bin", "dangling");
    fs::create_directory("target");
    ASSERT_FALSE(SaveWholeFile("dangling", "made"));
    EXPECT_EQ(ReadBytes("target/deep.bin"), "made");
    EXPECT_TRUE(fs::is_symlink("dangling"));
}

TEST(AtomicFile, NotARegularFileIsReportedWithoutHanging)
{
    testing::TempDirectory directory;
    fs::create_directory("folder");
    // Opening a pipe normally blocks until somebody opens its other end. The type has to be found
    // out without such an open, or this test never finishes.
    ASSERT_EQ(::mkfifo("pipe", 0666), 0);
    for (const char* path : {"folder", "pipe"}) {
        EXPECT_EQ(SaveWholeFile(path, "x"), MakeError(FileProblem::NotRegularFile)) << path;
        EXPECT_EQ(ReadProblem(path), MakeError(FileProblem::NotRegularFile)) << path;
        EXPECT_EQ(ReadWholeFile(path), std::nullopt) << path;
    }
    EXPECT_FALSE(ReadProblem("missing.bin")) << "a missing file is no problem: it is made when needed";
    testing::WriteBytes("ten.bin", "0123456789");
    // The limit is inclusive: ten bytes pass with a limit of 10 and are too large with 9.
    // ReadProblem names the reason, while ReadWholeFile gives just nullopt.
    EXPECT_EQ(ReadProblem("ten.bin", 9), MakeError(FileProblem::TooLarge));
    EXPECT_EQ(ReadWholeFile("ten.bin", 10), "0123456789");
    EXPECT_EQ(ReadWholeFile("ten.bin", 9), std::nullopt);
}

// Another copy of the game holding the lock (or stopped in the middle of a save) delays a save by the
// wait at most, and never a read.
TEST(AtomicFile, ALockHeldElsewhereMakesTheSaveBusyAfterTheWait)
{
    testing::TempDirectory directory;
    WriteBytes("profiles.ini", OldContent);
    // flock belongs to the open file, not to the process. A second open of the same file in this
    // process therefore competes for the lock just as another program would.
    const int holder = ::open("profiles.ini", O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    const auto started = std::chrono::steady_clock::now();
    // The constructor does the waiting. It does not throw when the time is up but keeps the error,
    // which Error and a later Write both return.
    LockedFile file("profiles.ini", std::chrono::milliseconds(150));
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(file.Error(), MakeError(FileProblem::Busy));
    EXPECT_EQ(file.Write(NewContent), MakeError(FileProblem::Busy));
    // The lower bound shows that the lock was waited for and not given up at the first refusal.
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    // The read succeeds while the lock is still held, so readers must not ask for it.
    EXPECT_EQ(ReadWholeFile("profiles.ini"), OldContent);

    ::close(holder);
    // Closing the one descriptor of the holder dropped its lock, so this second attempt gets it.
    LockedFile free("profiles.ini", std::chrono::milliseconds(150));
    EXPECT_FALSE(free.Write(NewContent));
    EXPECT_EQ(ReadWholeFile("profiles.ini"), NewContent);
}

// Temporary files of killed saves go at the next save; one still being written, and the player's own
// files with similar names, stay.
TEST(AtomicFile, TheNextSaveRemovesWhatKilledSavesLeft)
{
    testing::TempDirectory directory;
    WriteBytes("profiles.ini", OldContent);
    const std::string prefix = TemporaryPrefix("profiles.ini");
    EXPECT_EQ(prefix, ".profiles.ini.saving-");
    // A leftover is recognised by the prefix and exactly six characters after it. "AbC123" and
    // "zzzzzz" fit and must go; "toolong1" has eight and stays, as does the backup without the
    // prefix. "inUse1" fits too and is spared for its lock alone.
    for (const std::string& name : {prefix + "AbC123", prefix + "zzzzzz", prefix + "inUse1", std::string("profiles.ini.backup"),
                                    prefix + "toolong1"}) {
        WriteBytes(name, "x");
    }
    // The lock marks a temporary file as still being written. A killed process loses its locks
    // with its descriptors, so its leftovers can be told apart without looking at their age.
    const int writer = ::open((prefix + "inUse1").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    ASSERT_FALSE(SaveWholeFile("profiles.ini", NewContent));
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
    // Different letters and lengths make a mixture or a cut-off file fail the comparison, and the
    // size in the message hints at what happened.
    const std::string a(3000, 'a');
    const std::string b(5000, 'b');
    WriteBytes("table.bin", a);
    // The child is killed after 1000 microseconds in the first round and 1000 + 29 * 300 = 9700 in
    // the last, so the kill lands at different steps of a save.
    for (int round = 0; round < 30; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no end on purpose: the child must never return into the test framework,
            // where it would carry on with the remaining tests as a second copy.
            for (int i = 0;; ++i) {
                SaveWholeFile("table.bin", i % 2 == 0 ? b : a);
            }
        }
        ::usleep(static_cast<useconds_t>(1000 + round * 300));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The parent has waited for the child's end by now, so nothing writes any more and the
        // child's lock is gone.
        const std::string now = ReadBytes("table.bin");
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    }
    // The rounds may leave temporary files behind; this last, undisturbed save has to clear them
    // away before the count.
    ASSERT_FALSE(SaveWholeFile("table.bin", a));
    EXPECT_EQ(std::distance(fs::directory_iterator(directory.Path()), {}), 1);
}

TEST(AtomicFile, CreateFileIfMissingKeepsContent)
{
    testing::TempDirectory directory;
    ASSERT_TRUE(CreateFileIfMissing("a.ini"));
    EXPECT_EQ(ReadWholeFile("a.ini"), "");
    testing::WriteBytes("a.ini", "kept");
    // The second call succeeds as well: an existing file is no error, and its content must not be
    // cut to nothing.
    ASSERT_TRUE(CreateFileIfMissing("a.ini"));
    EXPECT_EQ(ReadWholeFile("a.ini"), "kept");
}

}  // namespace
}  // namespace quinzola
