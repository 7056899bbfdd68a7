// A finished game saved into the three files as players' desktops have them: shared and sticky folders,
// links into other folders, read-only and unreadable files, a full disk. Each case runs as an ordinary
// user in a forked child, since root (which CI runs as) ignores permission bits.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>

#include "as_user.h"
#include "case_names.h"
#include "atomic_file.h"
#include "game_history.h"
#include "high_score_table.h"
#include "profile_scramble.h"
#include "profile_store.h"
#include "temp_dir.h"

namespace quinzola {
namespace {

namespace fs = std::filesystem;
using testing::Identity;
using testing::Member;
using testing::Owner;
using testing::Root;
using testing::Stranger;

// Saves one finished game into a profile file, a score table and a history under many owners,
// modes and links, then checks both the reported errors and what is left on disk. The parent, as
// root, writes the files and sets their owners and modes; a forked child then drops to the player
// and does the saves. Only the child's exit code and its printed messages come back, so the checks
// on disk are made afterwards by the parent, which can read the files whatever their modes.
const std::string OnePlayer =
    "[General]\r\nProfiles=1\r\n[Profile0]\r\nName=Anna\r\nPoints=10\r\nPlayed=1\r\nPersonalRecord=10\r\n";
// Owner's uid with the shared group as its main group. It is used to own files and folders, where
// only uid and gid count, so it needs no supplementary groups.
const Identity SharedOwner{Owner.uid, testing::SharedGroup, {}};
const std::error_code Denied = SystemError(EACCES);

// One row of the table at the end, filled by position, so the order of the fields matters. The one
// expected code is compared with the result of all three saves.
struct Situation {
    const char* name;
    mode_t folderMode;
    Identity folderOwner;
    mode_t fileMode;
    Identity fileOwner;
    Identity player;
    std::error_code expected;  // empty: both saves succeed
    bool throughLinks = false;
    bool diskFull = false;
};


class Saving : public ::testing::TestWithParam<Situation> {};

// The braces value-initialise the entry, so the fields not set here hold no leftover bytes when it
// is written to the table.
HighScoreEntry Record(const char* name, std::int32_t score)
{
    HighScoreEntry entry{};
    CopyText(entry.name, name);
    entry.score = score;
    return entry;
}

// Whatever happens, each file stays what it was: same owner, group and mode, a link stays a link,
// and no temporary file is left. Its content changes only when the save reports success.
TEST_P(Saving, AFinishedGameKeepsTheFilesWhatTheyAreAndFailuresAreReported)
{
    if (!testing::CanChangeUser()) {
        GTEST_SKIP() << "needs root to set up owners and to drop to a player";
    }
    const Situation& situation = GetParam();
    testing::TempDirectory directory;
    // The player is another user than the one who made this directory and must be able to pass
    // through it to reach the folder inside.
    fs::permissions(directory.Path(), fs::perms(0755));
    const fs::path folder = directory.Path() / "shared";
    fs::create_directory(folder);
    GameState table;
    LoadHighScores(table, directory.File("default.hsc"));  // the default table
    const std::string oldTable = EncodeHighScores(table);
    GameRecord game;
    game.endedAt = "2026-12-16T12:00:00+01:00";
    game.player = "Anna";
    game.score = 25;
    const std::string oldHistory = HistoryHeader() + HistoryLine(game);
    // These bytes are both the starting content and the reference for afterwards: a failed save
    // must leave them exactly, and a successful history save must only add to them.
    const std::map<std::string, std::string> before{{"profiles.ini", ScrambleBytes(OnePlayer, ProfileScrambleKey)},
                                                    {"quinzola.hsc", oldTable},
                                                    {"quinzola-history.tsv", oldHistory}};
    for (const auto& [name, bytes] : before) {
        const fs::path file = folder / name;
        testing::WriteBytes(file.string(), bytes);
        ASSERT_EQ(::chown(file.c_str(), situation.fileOwner.uid, situation.fileOwner.gid), 0);
        ASSERT_EQ(::chmod(file.c_str(), situation.fileMode), 0);
        if (situation.throughLinks) {
            // The target is relative to the directory that holds the link, so
            // "shared/profiles.ini" leads from the outer directory into the folder.
            fs::create_symlink("shared/" + name, directory.Path() / name);
        }
    }
    ASSERT_EQ(::chown(folder.c_str(), situation.folderOwner.uid, situation.folderOwner.gid), 0);
    ASSERT_EQ(::chmod(folder.c_str(), situation.folderMode), 0);

    // With links the player works from the outer directory, which stays root's with mode 0755. He
    // can make no file there, so a temporary file has to go beside the link's target, in the
    // folder he owns.
    const fs::path playFolder = situation.throughLinks ? directory.Path() : folder;
    const int result = testing::RunAs(situation.player, [&] {
        // Going over the file size limit raises SIGXFSZ, which would kill the child by default.
        // With the signal ignored first, the write fails with EFBIG instead, an error the saves
        // can report. The limit is set in the child, so the parent keeps its own.
        if (situation.diskFull) {
            ::signal(SIGXFSZ, SIG_IGN);
            // Sixteen bytes, soft and hard, is less than the profile text alone, so neither a new
            // copy nor a longer file in place can be written in full.
            const rlimit limit{16, 16};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // A file the player can read shows its players, also when it cannot be written.
        const std::string profiles = (playFolder / "profiles.ini").string();
        // access() judges by the real uid, which RunAs changes along with the effective one. For
        // Stranger and mode 0602 the last digit grants writing but not reading, so the listing is
        // not checked there.
        if (::access(profiles.c_str(), R_OK) == 0 &&
            ListProfileNames(ProfileLocation{profiles}.Find()) != std::vector<std::string>{"Anna"}) {
            // A failed GoogleTest expectation in the child would be lost with its process, so the
            // child prints the reason and returns 1.
            std::cerr << "the players are not listed\n";
            return 1;
        }
        GameState state;
        state.CurrentProfile = 0;
        state.Score = 25;
        // All three saves run before any result is judged, so one failure still shows the messages
        // of the other two.
        const std::error_code recorded =
            RecordFinishedGame(state, ProfileLocation{(playFolder / "profiles.ini").string()}.Find());
        const std::error_code saved = SaveHighScores(state, Record("Member", 25), (playFolder / "quinzola.hsc").string());
        const std::error_code appended = AppendGame((playFolder / "quinzola-history.tsv").string(), game);
        if (recorded != situation.expected || saved != situation.expected || appended != situation.expected) {
            std::cerr << "recording: '" << recorded.message() << "', table: '" << saved.message() << "', history: '"
                      << appended.message() << "'\n";
            return 1;
        }
        return 0;
    });
    // 1 is a mismatch printed by the child, 127 a failed change of user, and -1 a child that could
    // not be forked or did not exit normally.
    EXPECT_EQ(result, 0);

    for (const auto& [name, bytes] : before) {
        SCOPED_TRACE(name);
        const fs::path file = folder / name;
        const std::string now = testing::ReadBytes(file.string());
        // An error code converts to true when it holds an error. The content must then be
        // unchanged to the byte, also when the disk filled up in the middle of a save.
        if (situation.expected) {
            EXPECT_EQ(now, bytes);
        } else if (name == "profiles.ini") {
            // Scrambling a second time with the same key gives the plain text back. Anna's 10
            // points and 1 game become 10 + 25 = 35 and 1 + 1 = 2.
            EXPECT_NE(ScrambleBytes(now, ProfileScrambleKey).find("Points=35\r\nPlayed=2\r\n"), std::string::npos);
        } else if (name == "quinzola-history.tsv") {
            EXPECT_EQ(now, bytes + HistoryLine(game));
        } else {
            // The new entry must come first in the file. The length 7 is given because a string
            // built from the literal alone would end before the null byte.
            EXPECT_EQ(now.substr(0, 7), std::string("Member\0", 7));
        }
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, situation.fileOwner.uid);
        EXPECT_EQ(after.st_gid, situation.fileOwner.gid);
        // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
        EXPECT_EQ(after.st_mode & 07777, situation.fileMode);
        // Without links nothing has this name in the outer directory, and is_symlink answers false
        // for a missing path, so one line serves both cases.
        EXPECT_EQ(fs::is_symlink(directory.Path() / name), situation.throughLinks);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 3) << "only the three files are in their folder";
}

// The first game recorded in a group-shared folder makes the history; whoever plays it, the file is
// made as profiles.ini is (its group and mode, its owner where root makes it), so the others' games
// reach it too.
TEST(SharedFolder, TheHistoryIsMadeAsProfilesIniIs)
{
    if (!testing::CanChangeUser()) {
        GTEST_SKIP() << "needs root to set up owners and to drop to a player";
    }
    // Member cannot give a file away but may set its group to one he belongs to; Root could leave
    // a file that is root's in both owner and group. Each makes the history in a fresh folder.
    for (const Identity& first : {Member, Root}) {
        SCOPED_TRACE(first.uid);
        testing::TempDirectory directory;
        fs::permissions(directory.Path(), fs::perms(0755));
        const fs::path folder = directory.Path() / "shared";
        fs::create_directory(folder);
        const fs::path profiles = folder / "profiles.ini";
        testing::WriteBytes(profiles.string(), ScrambleBytes(OnePlayer, ProfileScrambleKey));
        ASSERT_EQ(::chown(profiles.c_str(), SharedOwner.uid, SharedOwner.gid), 0);
        ASSERT_EQ(::chmod(profiles.c_str(), 0664), 0);
        ASSERT_EQ(::chown(folder.c_str(), SharedOwner.uid, SharedOwner.gid), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0775), 0);
        const std::string history = (folder / "quinzola-history.tsv").string();
        GameRecord game;
        game.endedAt = "2026-12-16T12:00:00+01:00";
        game.player = "Anna";
        // Owner plays second and must be able to write what the first player made. In Member's
        // file he gets in through the shared group 4300, so a history left in Member's own group
        // 4243 would fail here.
        for (const Identity& player : {first, Owner}) {
            EXPECT_EQ(testing::RunAs(player, [&] { return AppendGame(history, game, profiles.string()) ? 1 : 0; }), 0)
                << "a game of " << player.uid << " did not reach the history";
        }
        struct stat made {};
        ASSERT_EQ(::stat(history.c_str(), &made), 0);
        EXPECT_EQ(made.st_gid, testing::SharedGroup);
        // The mode must not depend on the umask: with 022, a plain create asking for 0664 would
        // give 0644 and shut the group out.
        EXPECT_EQ(made.st_mode & 07777, 0664u);
        // Changing a file's owner takes root's rights, so the uid is checked only when root made
        // the history.
        if (first.uid == 0) {
            EXPECT_EQ(made.st_uid, Owner.uid);
        }
        // One header and two equal lines: the second append must find the history and not start it
        // again.
        EXPECT_EQ(testing::ReadBytes(history), HistoryHeader() + HistoryLine(game) + HistoryLine(game));
    }
}

// A history beyond the general read limit, which its own reader takes, is saved in place in a folder that
// takes no new files; before, the in-place path refused it with a false system error ("No such process").
TEST(InPlace, AHistoryItsReaderTakesIsSavedWhateverItsSize)
{
    if (!testing::CanChangeUser()) {
        GTEST_SKIP() << "needs root to set up owners and to drop to a player";
    }
    testing::TempDirectory directory;
    fs::permissions(directory.Path(), fs::perms(0755));
    const fs::path folder = directory.Path() / "closed";
    fs::create_directory(folder);
    GameRecord game;
    game.endedAt = "2026-12-16T12:00:00+01:00";
    game.player = "Anna";
    std::string before = HistoryHeader();
    // Whole lines are added until the size is more than 4096 bytes past the limit, so the file is
    // well formed and clearly too large for a reader with the default limit.
    while (before.size() <= DefaultReadLimit + 4096) {
        before += HistoryLine(game);
    }
    const std::string history = (folder / "quinzola-history.tsv").string();
    testing::WriteBytes(history, before);
    ASSERT_EQ(::chown(history.c_str(), Owner.uid, Owner.gid), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);  // root's: the player cannot add a temporary file

    const int result = testing::RunAs(Owner, [&] {
        const std::error_code appended = AppendGame(history, game);
        if (appended) {
            std::cerr << "history: '" << appended.message() << "' (" << appended.category().name() << ")\n";
        }
        return appended ? 1 : 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(testing::ReadBytes(history), before + HistoryLine(game));
    // The folder holds just the history here, since this test writes no profiles.ini.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "no temporary file was made";
}

// An empty error code expects success, and the two flags left out are false. In the sticky folder
// Member may write into Owner's files but not rename another file over them, so they must be
// written in place. The two full disk rows differ only in the player: Owner can make a replacement
// that is still his, while Member cannot make one owned by Owner. Root is denied read-only files
// too, although the kernel normally lets root write them, so that refusal has to come from the
// saving code.
INSTANTIATE_TEST_SUITE_P(
    Stores, Saving,
    ::testing::Values(
        Situation{"GroupMemberSavesSharedFiles", 0775, SharedOwner, 0664, SharedOwner, Member, {}},
        Situation{"RootSavesSharedFiles", 0775, SharedOwner, 0664, SharedOwner, Root, {}},
        Situation{"OwnerSavesFilesOfHisOtherGroup", 0775, SharedOwner, 0664, SharedOwner, Owner, {}},
        Situation{"WritableFilesInAFolderThePlayerCannotWrite", 0755, Root, 0666, Owner, Member, {}},
        Situation{"SomeoneElsesFilesInAStickyFolder", 01777, Root, 0666, Owner, Member, {}},
        Situation{"LinksIntoAnotherFolder", 0755, Owner, 0640, Owner, Owner, {}, true},
        Situation{"ReadOnlyFiles", 0775, SharedOwner, 0444, SharedOwner, Owner, Denied},
        Situation{"ReadOnlyFilesSavedByRoot", 0775, SharedOwner, 0444, SharedOwner, Root, Denied},
        Situation{"ReadOnlyFolderAndFiles", 0555, Owner, 0444, Owner, Member, Denied},
        Situation{"FilesThePlayerCannotRead", 0777, Owner, 0602, Owner, Stranger, Denied},
        Situation{"DiskFullWhileReplacing", 0775, SharedOwner, 0664, SharedOwner, Owner, SystemError(EFBIG), false, true},
        Situation{"DiskFullWhileWritingInPlace", 0775, SharedOwner, 0664, SharedOwner, Member, SystemError(EFBIG), false,
                  true}),
    testing::CaseName());

}  // namespace
}  // namespace quinzola
