// The profile store on real files: scrambling, listing, creating, deleting, recording, damage and concurrency.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>

#include <fcntl.h>
#include <sys/file.h>

#include "as_user.h"
#include "case_names.h"
#include "atomic_file.h"
#include "code_page_1250.h"
#include "profile_scramble.h"
#include "profile_store.h"
#include "temp_dir.h"

namespace quinzola {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// Gives a test a temporary directory and a new GameState, so tests share no file and no
// statistics. Tests state the file's contents as plain text and let the helpers scramble it; they
// look the file up again before a store call, because it may have been created, removed or
// replaced since.
class ProfileStore : public ::testing::Test {
protected:
    std::string Path() const { return directory.File("profiles.ini"); }
    // The file as the game finds it: there, or not yet.
    std::optional<std::string> Found() const { return ProfileLocation{Path()}.Find(); }
    void WritePlain(std::string_view plain) const { WriteBytes(Path(), ScrambleBytes(plain, ProfileScrambleKey)); }
    // The same function serves both directions: scrambling already scrambled bytes with the same
    // key restores the plain text.
    std::string ReadPlain() const { return ScrambleBytes(ReadBytes(Path()), ProfileScrambleKey); }
    // The number goes into the state first, because LoadProfileStats is given no number of its own
    // and has to take the section from CurrentProfile.
    void Open(std::int32_t number)
    {
        state.CurrentProfile = number;
        LoadProfileStats(state, Found());
    }

    testing::TempDirectory directory;
    GameState state;
};

// The statistics grow with the index, so a test can tell whose section it is reading: Bence, at
// index 1, has 200 points, 2 games and a record of 100. Tests below rely on these numbers.
std::string ThreePlayers()
{
    std::string plain = "[General]\r\nProfiles=3\r\n";
    const char* names[] = {"Anna", "Bence", "Csaba"};
    for (int i = 0; i < 3; ++i) {
        plain += "[Profile" + std::to_string(i) + "]\r\nName=" + names[i] + "\r\nPoints=" + std::to_string(100 * (i + 1)) +
                 "\r\nPlayed=" + std::to_string(i + 1) + "\r\nPersonalRecord=" + std::to_string(50 * (i + 1)) + "\r\n";
    }
    return plain;
}

TEST(Coding, TwoPassesGiveTheSameBytesBack)
{
    testing::TempDirectory directory;
    const std::string path = directory.File("x.ini");
    // Covers no bytes at all, a small profile file, and 70000 equal bytes, a length that no longer
    // fits in 16 bits.
    for (const std::string& bytes : {std::string(), std::string("[General]\r\nProfiles=1\r\n"), std::string(70000, '\xA7')}) {
        WriteBytes(path, bytes);
        Coding(path.c_str(), ProfileScrambleKey);
        const std::string scrambled = ReadBytes(path);
        EXPECT_EQ(scrambled.size(), bytes.size());
        EXPECT_EQ(scrambled, ScrambleBytes(bytes, ProfileScrambleKey));
        // errno holds a stale error before the call, so the zero expected below can only come from
        // Coding resetting it on success.
        errno = EIO;
        Coding(path.c_str(), ProfileScrambleKey);
        EXPECT_EQ(errno, 0) << "a tool sees success";
        EXPECT_EQ(ReadBytes(path), bytes);
    }
    // CodingResult hands back the error number as its return value. A missing file must yield
    // ENOENT and must not be created by the attempt.
    EXPECT_EQ(CodingResult(directory.File("missing.ini").c_str(), ProfileScrambleKey), ENOENT);
    EXPECT_FALSE(std::filesystem::exists(directory.File("missing.ini")));
}

// A null path is refused, not a std::string thrown through a C function (which ends the calling tool).
TEST(Coding, TellsATool)
{
    EXPECT_EQ(CodingResult(nullptr, ProfileScrambleKey), EINVAL);
    // Cleared first, so that EINVAL can only have been set by the Coding call that follows.
    errno = 0;
    Coding(nullptr, ProfileScrambleKey);
    EXPECT_EQ(errno, EINVAL);
    testing::TempDirectory directory;
    EXPECT_EQ(CodingResult(directory.Path().c_str(), ProfileScrambleKey), EISDIR) << "a folder is no profile file";
}

// A tool's pass over the file waits for a save of the game like any save does; before, it scrambled the
// file under the save's hands, and the save's bytes or its own were lost.
TEST(Coding, LeavesAFileWhoseSaveHoldsTheLockAsItIs)
{
    testing::TempDirectory directory;
    const std::string path = directory.File("profiles.ini");
    WriteBytes(path, "[General]\r\nProfiles=0\r\n");
    // The object stays in scope across the Coding call, so the lock is still held while Coding
    // tries to get it. If the lock had not been taken, the EBUSY check would prove nothing, hence
    // the assertion.
    const LockedFile saving(path);
    ASSERT_FALSE(saving.Error());
    Coding(path.c_str(), ProfileScrambleKey);
    EXPECT_EQ(errno, EBUSY) << "a tool can tell the busy file from success";
    // The bytes were written unscrambled, so even one pass by Coding would show up here as a
    // difference.
    EXPECT_EQ(ReadBytes(path), "[General]\r\nProfiles=0\r\n");
}

TEST_F(ProfileStore, FirstPlayerOnAnEmptyFile)
{
    // The file has to exist, even if empty: CreateProfile answers no_such_file_or_directory when
    // there is none.
    WriteBytes(Path(), "");
    EXPECT_TRUE(ListProfileNames(Found()).empty());
    CreateProfile(Found(), Utf8ToCp1250("Éva"));
    // Pins the exact layout of a first save: the count section, then the player's keys in this
    // order, with CRLF line ends. The comparison is made in code page 1250, where É is one byte,
    // while the UTF-8 source text uses two.
    EXPECT_EQ(ReadPlain(), Utf8ToCp1250("[General]\r\nProfiles=1\r\n[Profile0]\r\nName=Éva\r\nPoints=0\r\nPlayed=0\r\n"
                                        "PersonalRecord=0\r\n"));
    EXPECT_EQ(ListProfileNames(Found()), std::vector<std::string>{Utf8ToCp1250("Éva")});
    Open(0);
    EXPECT_STREQ(state.ProfileStats.Name, Utf8ToCp1250("Éva").c_str());
    EXPECT_EQ(state.ProfileStats.Points, 0u);
    EXPECT_EQ(state.ProfileStats.Played, 0);
}

// One deletion from the three players: the number to delete, the names listed afterwards in order,
// and the name still found in [Profile2], which the shortened list no longer reaches.
struct DeleteCase {
    const char* name;
    std::int32_t number;
    std::vector<std::string> remaining;
    const char* leftInLastSection;
};

class Deleting : public ProfileStore, public ::testing::WithParamInterface<DeleteCase> {};

// Deleting 0 moves Bence to section 0 and Csaba to section 1, while section 2 keeps its old copy
// of Csaba. Deleting 2 has nobody to move, so Csaba stays in section 2 there as well. In both
// cases the list shrinks to two names although three sections remain.
TEST_P(Deleting, MovesLaterPlayersDownAndLeavesTheLastSectionBehind)
{
    WritePlain(ThreePlayers());
    // The callback stands for the player's answer to the confirmation question; true lets the
    // deletion go ahead.
    DeleteProfile(Found(), GetParam().number, [] { return true; });
    EXPECT_EQ(ListProfileNames(Found()), GetParam().remaining);
    EXPECT_NE(ReadPlain().find(std::string("[Profile2]\r\nName=") + GetParam().leftInLastSection), std::string::npos);
    // Checks that the numbers move along with the name: section 0 held Anna's 100 points and must
    // now hold Bence's 200.
    if (GetParam().number == 0) {
        Open(0);
        EXPECT_EQ(state.ProfileStats.Points, 200u) << "section 0 holds the old player 1's statistics";
    }
}

INSTANTIATE_TEST_SUITE_P(ProfileStore, Deleting,
                         ::testing::Values(DeleteCase{"First", 0, {"Bence", "Csaba"}, "Csaba"},
                                           DeleteCase{"Last", 2, {"Anna", "Bence"}, "Csaba"}));

TEST_F(ProfileStore, DeletingNothingOrAnsweringNoChangesNothing)
{
    WritePlain(ThreePlayers());
    const std::string before = ReadBytes(Path());
    bool asked = false;
    // This callback would answer yes, so an unchanged file shows that -1 stops the deletion before
    // the question, not because of the answer.
    DeleteProfile(Found(), -1, [&] { return asked = true; });
    EXPECT_FALSE(asked) << "nothing selected: no question";
    // Here the question is asked and answered with no, which must leave the file as it was.
    DeleteProfile(Found(), 1, [&] { asked = true; return false; });
    EXPECT_TRUE(asked);
    EXPECT_EQ(ReadBytes(Path()), before);
}

// Section 2 still holds Csaba's 300 points, 3 games and record of 150 after the deletion. The new
// player gets that same section, so CreateProfile has to overwrite the numbers with zeros;
// otherwise Dani would start with 300 points.
TEST_F(ProfileStore, CreatingAfterDeletingTheLastReusesItsSection)
{
    WritePlain(ThreePlayers());
    DeleteProfile(Found(), 2, [] { return true; });
    CreateProfile(Found(), "Dani");
    EXPECT_EQ(ListProfileNames(Found()), (std::vector<std::string>{"Anna", "Bence", "Dani"}));
    Open(2);
    EXPECT_EQ(state.ProfileStats.Points, 0u);
    EXPECT_EQ(state.ProfileStats.Played, 0);
    EXPECT_EQ(state.ProfileStats.PersonalRecord, 0u);
}

// The list and the data text take the name from the file and show all 60 characters, while the
// loaded state keeps 49. Recording writes the name back from the state, so one finished game
// shortens it in the file too.
TEST_F(ProfileStore, LongNamesListInFullButOpenCutTo49AndAreWrittenBackCut)
{
    const std::string longName(60, 'n');
    WritePlain("[General]\r\nProfiles=1\r\n[Profile0]\r\nName=" + longName + "\r\nPoints=5\r\nPlayed=1\r\nPersonalRecord=5\r\n");
    EXPECT_EQ(ListProfileNames(Found()), std::vector<std::string>{longName});
    EXPECT_NE(ProfileDataText(Found(), 0).find(longName), std::string::npos);
    Open(0);
    EXPECT_EQ(std::strlen(state.ProfileStats.Name), 49u);
    state.Score = 1;
    RecordFinishedGame(state, Found());
    EXPECT_EQ(ListProfileNames(Found()), std::vector<std::string>{std::string(49, 'n')});
}

TEST_F(ProfileStore, DataTextShowsStoredTextsAndTheAverage)
{
    // Three kinds of section: a complete one, one with an empty name and missing keys, and one
    // whose points have leading zeros and whose Played key is missing.
    WritePlain("[General]\r\nProfiles=3\r\n[Profile0]\r\nName=Anna\r\nPoints=100\r\nPlayed=3\r\nPersonalRecord=60\r\n"
               "[Profile1]\r\nName=\r\nPlayed=0\r\n[Profile2]\r\nName=Cili\r\nPoints=007\r\n");
    // The average is points divided by games, to one decimal: 100 / 3 gives 33.3. With Played at 0
    // or missing, as for the next two players, a dash takes its place, so nothing is divided by
    // zero.
    EXPECT_EQ(ProfileDataText(Found(), 0), Utf8ToCp1250("Név: Anna\r\nPont: 100\r\nLejátszott játékok: 3\r\nEgyéni rekord: 60\r\n"
                                               "Átlag: 33.3\r\n"));
    EXPECT_EQ(ProfileDataText(Found(), 1), Utf8ToCp1250("Név: \r\nPont: \r\nLejátszott játékok: 0\r\nEgyéni rekord: \r\nÁtlag: -\r\n"));
    // The data text repeats the stored characters, so 007 keeps its zeros here, while loading the
    // same key below gives the number 7.
    EXPECT_EQ(ProfileDataText(Found(), 2), Utf8ToCp1250("Név: Cili\r\nPont: 007\r\nLejátszott játékok: \r\nEgyéni rekord: \r\n"
                                               "Átlag: -\r\n"));
    EXPECT_EQ(ProfileDataText(Found(), -1), "");
    // An empty name lists as an empty entry, not as "<Unknown>"; a missing Points key loads as 0.
    EXPECT_EQ(ListProfileNames(Found()), (std::vector<std::string>{"Anna", "", "Cili"}));
    Open(2);
    EXPECT_EQ(state.ProfileStats.Points, 7u);
}

TEST_F(ProfileStore, RecordingAddsTheGame)
{
    // The expected values are running totals: a row builds on the games recorded by the rows
    // before it.
    struct Case {
        std::int32_t score;
        std::uint32_t points;
        std::int32_t played;
        std::uint32_t record;
    };
    WritePlain(ThreePlayers());  // player 1: 200 points, 2 games, record 100
    Open(1);
    // Starting from 200 points, 2 games and record 100: a score of 0 still counts as a game, 100
    // equals the record and leaves it at 100, and 101 raises it to 101. The points go 200, 300,
    // 401.
    for (const Case& c : {Case{0, 200, 3, 100}, Case{100, 300, 4, 100}, Case{101, 401, 5, 101}}) {
        state.Score = c.score;
        RecordFinishedGame(state, Found());
        // Loads the section again, so the checks below see what reached the file and not what was
        // left in memory.
        Open(1);
        EXPECT_EQ(state.ProfileStats.Points, c.points) << "score " << c.score;
        EXPECT_EQ(state.ProfileStats.Played, c.played);
        EXPECT_EQ(state.ProfileStats.PersonalRecord, c.record);
    }
    EXPECT_NE(ReadPlain().find("[Profile1]\r\nName=Bence\r\nPoints=401\r\nPlayed=5\r\nPersonalRecord=101\r\n"),
              std::string::npos);
}

TEST_F(ProfileStore, NumbersAreSignedDecimalOnDiskAndReadLeniently)
{
    struct Case {
        const char* text;
        std::uint32_t value;
    };
    // Leading spaces and a sign are accepted, reading stops at the first character that is no
    // digit, and text without a leading number gives 0. Values are kept modulo 2^32: -1 becomes
    // 0xFFFFFFFF, and 4294967297, which is 2^32 + 1, becomes 1.
    for (const Case& c : {Case{"42", 42}, Case{"  -1", 0xFFFFFFFF}, Case{"+7x", 7}, Case{"x7", 0}, Case{"", 0},
                          Case{"-2147483648", 0x80000000}, Case{"4294967297", 1}}) {
        EXPECT_EQ(ParseProfileNumber(c.text), c.value) << c.text;
    }
    // One more point takes 2147483647 to 2147483648, which as a signed 32-bit number is written as
    // -2147483648. Loading turns it back into 2147483648, so the total survives the trip through
    // the negative text.
    WritePlain("[General]\r\nProfiles=1\r\n[Profile0]\r\nName=Big\r\nPoints=2147483647\r\nPlayed=1\r\nPersonalRecord=0\r\n");
    Open(0);
    state.Score = 1;
    RecordFinishedGame(state, Found());
    EXPECT_NE(ReadPlain().find("Points=-2147483648\r\n"), std::string::npos);
    Open(0);
    EXPECT_EQ(state.ProfileStats.Points, 2147483648u);
}

// Without a file everything reads defaults, and neither a new player nor the open player's game (its file
// removed meanwhile) is reported as stored.
TEST_F(ProfileStore, WithoutAFileEverythingReadsDefaultsAndNothingIsReportedStored)
{
    EXPECT_EQ(Found(), std::nullopt);
    EXPECT_TRUE(ListProfileNames(Found()).empty());
    EXPECT_EQ(CreateProfile(Found(), "Nobody"), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(std::filesystem::exists(Path()));
    EXPECT_EQ(ProfileDataText(Found(), 0), Utf8ToCp1250("Név: \r\nPont: \r\nLejátszott játékok: \r\nEgyéni rekord: \r\nÁtlag: -\r\n"));
    // The open player is set up by hand, since there is no file to load from. Were the failed game
    // counted, the 5 points would become 15.
    state.CurrentProfile = 0;
    state.ProfileStats.Points = 5;
    state.Score = 10;
    EXPECT_EQ(RecordFinishedGame(state, Found()), std::errc::no_such_file_or_directory);
    // Covers a location that was found earlier but whose file has gone since; it must fail like no
    // location at all, and not create the file.
    EXPECT_EQ(RecordFinishedGame(state, Path()), std::errc::no_such_file_or_directory) << "the file opened from";
    EXPECT_EQ(state.ProfileStats.Points, 5u) << "a game that reached no file is not counted";
    EXPECT_EQ(state.ProfileStats.Played, 0);
}

// A read-only file lists its players and can be played from; nothing is written into it, and each
// change says why.
TEST_F(ProfileStore, ReadOnlyFileShowsItsPlayersAndIsNotWritten)
{
    // The players have to be written before the mode changes to read-only.
    WritePlain(ThreePlayers());
    ::chmod(Path().c_str(), 0444);
    const std::string before = ReadBytes(Path());
    EXPECT_EQ(ListProfileNames(Found()), (std::vector<std::string>{"Anna", "Bence", "Csaba"}));
    EXPECT_TRUE(ProfileFileReadOnly(Found()));
    EXPECT_EQ(CreateProfile(Found(), "Dani"), std::errc::permission_denied);
    // Loading needs only read access, so the game can start with Bence's statistics even though
    // its result cannot be saved.
    Open(1);
    EXPECT_EQ(state.ProfileStats.Played, 2);
    state.Score = 4;
    EXPECT_EQ(RecordFinishedGame(state, Found()), std::errc::permission_denied);
    EXPECT_EQ(ReadBytes(Path()), before);
    ::chmod(Path().c_str(), 0644);
    EXPECT_FALSE(ProfileFileReadOnly(Found()));
}

// A change the file cannot take is refused whole: one that would make the file larger than a read
// takes, and a player beyond the largest count (which would wrap it and hide every player).
TEST_F(ProfileStore, ChangesThatWouldBreakTheFileAreRefusedAndChangeNothing)
{
    // A starting file, a change to try on it, and the problem the change must report. The change
    // is a function so that it runs after the loop has written its file.
    struct Case {
        const char* name;
        std::string plain;
        std::function<std::error_code()> change;
        FileProblem refused;
    };
    const std::string player = "[General]\r\nProfiles=1\r\n[Profile0]\r\nName=Anna\r\nPoints=0\r\nPlayed=0\r\n"
                               "PersonalRecord=0\r\n";
    // A long comment-free filler key brings the file to two bytes under the read limit.
    std::string nearlyFull = player + "[Filler]\r\nText=";
    // The filler length leaves room for the closing CRLF, so the file ends up at 2097150 bytes.
    // Recording 1000 points turns 0 into 1000 in both Points and PersonalRecord, six more bytes in
    // all, which gives 2097156 and passes the 2097152 limit.
    nearlyFull += std::string(2 * 1024 * 1024 - 2 - nearlyFull.size() - 2, 'x') + "\r\n";
    for (const Case& c : {
             Case{"RecordingPastTheReadLimit", nearlyFull,
                  [this] {
                      Open(0);
                      state.Score = 1000;
                      return RecordFinishedGame(state, Found());
                  },
                  FileProblem::WouldBeTooLarge},
             Case{"NewPlayerPastTheReadLimit", nearlyFull, [this] { return CreateProfile(Found(), "Dani"); },
                  FileProblem::WouldBeTooLarge},
             Case{"NewPlayerBeyondTheLargestCount", "[General]\r\nProfiles=2147483647\r\n",
                  [this] { return CreateProfile(Found(), "Dani"); }, FileProblem::CountAtLimit},
         }) {
        SCOPED_TRACE(c.name);
        WritePlain(c.plain);
        // The starting file must be acceptable by itself, or the refusal below could be blamed on
        // the file instead of the change.
        ASSERT_FALSE(ProfileFileProblem(Found())) << "the file itself is readable";
        const std::string before = ReadBytes(Path());
        EXPECT_EQ(c.change(), MakeError(c.refused));
        EXPECT_EQ(ReadBytes(Path()), before);
        EXPECT_FALSE(ProfileFileProblem(Found()));
    }
}

TEST_F(ProfileStore, NoPlayerOpenWritesNoSection)
{
    WritePlain(ThreePlayers());
    const std::string before = ReadBytes(Path());
    // With no player open, the finished game still counts in memory, where Played goes from 0 to
    // 1, but there is no section to store it in, so the file keeps its bytes.
    state.CurrentProfile = -1;
    RecordFinishedGame(state, Found());
    EXPECT_EQ(ReadBytes(Path()), before);
    EXPECT_EQ(state.ProfileStats.Played, 1);
}

TEST_F(ProfileStore, DamagedFilesNeitherCrashNorHang)
{
    // A fixed seed yields the same garbage on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string garbage(4096, '\0');
    for (char& ch : garbage) {
        ch = static_cast<char>(rng());
    }
    const std::string bigLine = "[General]\r\nProfiles=2\r\n[Profile0]\r\nName=" + std::string(1 << 20, 'x') + "\r\n";
    // Counts that are huge or negative, keys without an equals sign, a section number far out of
    // range, random bytes, a line of over a megabyte, and 3 MiB of line ends, which is past the 2
    // MiB read limit.
    const std::vector<std::string> plains{
        "[General]\r\nProfiles=2147483647\r\n[Profile0]\r\nName=A\r\n",
        "[General]\r\nProfiles=-5\r\n[Profile0]\r\nName=A\r\n",
        "[General]\r\nProfiles=3\r\n[Profile0]\r\nName\r\nPoints\r\n",
        "[Profile999999999]\r\n[General]\r\nProfiles=99999999\r\n",
        garbage,
        bigLine,
        std::string(3 << 20, '\n'),
    };
    for (const std::string& plain : plains) {
        WritePlain(plain);
        const auto started = std::chrono::steady_clock::now();
        const std::vector<std::string> names = ListProfileNames(Found());
        // The count in the file can claim two billion players where one section exists; the list
        // must stay within TrustedProfileCount whatever the file says.
        EXPECT_LE(names.size(), static_cast<std::size_t>(TrustedProfileCount));
        Open(0);
        ProfileDataText(Found(), 0);
        // The results of the changes are ignored on purpose: a damaged file may refuse them, and
        // what matters here is that the calls return in time.
        DeleteProfile(Found(), 0, [] { return true; });
        CreateProfile(Found(), "New");
        state.Score = 3;
        RecordFinishedGame(state, Found());
        ListProfileNames(Found());
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << plain.substr(0, 40);
    }
}

// A game that cannot reach the file is not counted on screen either, and the retry counts it once.
TEST_F(ProfileStore, AFailedRecordingChangesNothingAndTheRetryCountsTheGameOnce)
{
    WritePlain(ThreePlayers());
    Open(1);  // 200 points, 2 games, record 100
    ::chmod(Path().c_str(), 0444);
    state.Score = 150;
    // Counting the 150 points before the save succeeded would leave 350 in memory here, and the
    // retry would then add them a second time.
    EXPECT_EQ(RecordFinishedGame(state, Found()), std::errc::permission_denied);
    EXPECT_EQ(state.ProfileStats.Points, 200u);
    EXPECT_EQ(state.ProfileStats.Played, 2);
    EXPECT_EQ(state.ProfileStats.PersonalRecord, 100u);
    ::chmod(Path().c_str(), 0644);
    // The score is still 150 in the state, so the retry records the same game: 200 + 150 gives
    // 350, and Played goes to 3, not 4.
    EXPECT_FALSE(RecordFinishedGame(state, Found()));
    EXPECT_EQ(state.ProfileStats.Points, 350u);
    EXPECT_EQ(state.ProfileStats.Played, 3);
    // Reading the section back confirms that the file, too, counted the game once.
    Open(1);
    EXPECT_EQ(state.ProfileStats.Played, 3);
}

// A file that is there but cannot be used is reported; once writes are refused, nothing writes it,
// while it still reads as before.
TEST_F(ProfileStore, UnusableFilesAreReportedAndRefusedWritesLeaveTheFileAlone)
{
    // A directory in the file's place exists and has the right name, so it must be reported,
    // unlike a missing file.
    std::filesystem::create_directory(Path());
    EXPECT_EQ(ProfileFileProblem(Path()), MakeError(FileProblem::NotRegularFile));
    std::filesystem::remove(Path());
    EXPECT_FALSE(ProfileFileProblem(std::nullopt));
    EXPECT_FALSE(ProfileFileProblem(Path())) << "a missing file is no problem";
    // These 300000 bytes are far below the 2 MiB that another test shows to be readable, yet the
    // file is too large: it consists of 300000 lines, so size in bytes is not the sole measure.
    WritePlain(std::string(300000, '\n'));
    EXPECT_EQ(ProfileFileProblem(Path()), MakeError(FileProblem::TooLarge));
    WritePlain(ThreePlayers());
    EXPECT_FALSE(ProfileFileProblem(Path()));
    // Needs the right to switch users. The directory is opened up so the other user can reach the
    // file, whose mode then shuts that user out; the function returns 0 when the expected error
    // appears, and RunAs passes that on.
    if (testing::CanChangeUser()) {
        ::chmod(directory.Path().c_str(), 0755);
        ::chmod(Path().c_str(), 0600);
        EXPECT_EQ(testing::RunAs(testing::Stranger,
                                 [&] { return ProfileFileProblem(Path()) == std::errc::permission_denied ? 0 : 1; }),
                  0);
        ::chmod(Path().c_str(), 0644);
    }

    const std::string before = ReadBytes(Path());
    // The switch takes no file, so it covers more than this one and has to be turned off again
    // below, or later writes in this process would be refused as well.
    RefuseProfileWrites(true);
    const std::error_code refused = MakeError(FileProblem::WritesRefused);
    EXPECT_EQ(CreateProfile(Found(), "Dani"), refused);
    EXPECT_EQ(DeleteProfile(Found(), 0, [] { return true; }), refused);
    // Loading must still work while writes are refused, so recording has an open player and fails
    // because of the switch alone.
    Open(0);
    state.Score = 5;
    EXPECT_EQ(RecordFinishedGame(state, Found()), refused);
    EXPECT_EQ(ListProfileNames(Found()), (std::vector<std::string>{"Anna", "Bence", "Csaba"}));
    RefuseProfileWrites(false);
    EXPECT_EQ(ReadBytes(Path()), before);
}

// Another copy of the game holding the lock, or stopped in the middle of a save: reads go on at once,
// a recording gives up after about two seconds and says so.
TEST_F(ProfileStore, ALockHeldElsewhereDelaysNoReadAndMakesRecordingFailAfterTheWait)
{
    WritePlain(ThreePlayers());
    // An flock lock belongs to the open file, not to the process, so this separate descriptor can
    // stand in for another copy of the game. A read-only descriptor is enough for an exclusive
    // lock.
    const int holder = ::open(Path().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(ListProfileNames(Found()).size(), 3u);
    Open(1);
    EXPECT_EQ(state.ProfileStats.Played, 2);
    // Half the lock wait leaves room for a slow machine and still shows that neither read sat
    // through the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - started, DefaultLockWait / 2);

    started = std::chrono::steady_clock::now();
    state.Score = 1;
    EXPECT_EQ(RecordFinishedGame(state, Found()), MakeError(FileProblem::Busy));
    const auto waited = std::chrono::steady_clock::now() - started;
    // Giving up sooner would turn a short overlap of two saves into a lost recording, so the full
    // wait must have passed before Busy is reported.
    EXPECT_GE(waited, DefaultLockWait);
    EXPECT_LT(waited, DefaultLockWait * 5) << "the wait is bounded";
    EXPECT_EQ(state.ProfileStats.Played, 2);
    ::close(holder);
    // Closing the descriptor released the lock, so the same game can now be saved.
    EXPECT_FALSE(RecordFinishedGame(state, Found()));
}

// Children that record games into one file at once: with the lock, no game is lost.
TEST_F(ProfileStore, TwoProcessesRecordingAtOnceLoseNoGame)
{
    WritePlain("[General]\r\nProfiles=1\r\n[Profile0]\r\nName=Anna\r\nPoints=0\r\nPlayed=0\r\nPersonalRecord=0\r\n");
    // Several copies, released at the same moment, each game saved at once after the other's: every save
    // must succeed, none may take another's temporary file for litter.
    constexpr int Copies = 4;
    constexpr int GamesEach = 40;
    // The pipe serves as a starting gate: a child blocks in read until no process holds the write
    // end any more, which releases the waiting children together.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t children[Copies];
    for (pid_t& child : children) {
        child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit on each path. Falling out of this block would let it fork
        // children of its own, and an ordinary exit would run cleanup that belongs to the parent.
        if (child == 0) {
            ::close(start[1]);
            char go = 0;
            // Nothing is ever written to the pipe, so read returns 0 once the last write end is
            // closed. This works only because the child has closed its own inherited copy;
            // otherwise it would wait for itself.
            if (::read(start[0], &go, 1) != 0) {
                ::_exit(3);
            }
            GameState mine;
            mine.CurrentProfile = 0;
            // These statistics go stale as soon as another child saves. The final total comes out
            // right only if recording adds the game to what the file holds at that moment, not to
            // this copy.
            LoadProfileStats(mine, Found());
            for (int game = 0; game < GamesEach; ++game) {
                mine.Score = 1;
                if (const std::error_code error = RecordFinishedGame(mine, Found())) {
                    std::fprintf(stderr, "game %d: %s\n", game, error.message().c_str());
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
    }
    ::close(start[0]);
    ::close(start[1]);  // the end of the pipe starts them all
    // The totals are final only after all children have ended, so they are waited for before the
    // file is read.
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    Open(0);
    // Four children with 40 one-point games each give 160 games and 160 points. A save overwriting
    // another's would leave fewer.
    EXPECT_EQ(state.ProfileStats.Played, Copies * GamesEach);
    EXPECT_EQ(state.ProfileStats.Points, std::uint32_t{Copies * GamesEach});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.Path()), {}), 1) << "no temporary file is left";
}

// A child killed at any moment while recording leaves a whole file: the statistics before or after a game.
TEST_F(ProfileStore, KilledWhileRecordingLeavesAWholeFile)
{
    WritePlain("[General]\r\nProfiles=1\r\n[Profile0]\r\nName=Anna\r\nPoints=0\r\nPlayed=0\r\nPersonalRecord=0\r\n");
    std::mt19937 rng(11);
    // The file carries over from round to round, so the statistics keep growing. The kill comes
    // after a random delay of less than 20 ms, to hit different stages of a save.
    for (int round = 0; round < 25; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            GameState mine;
            mine.CurrentProfile = 0;
            LoadProfileStats(mine, Found());
            // The loop has no end of its own; the child stops when the parent kills it.
            for (;;) {
                mine.Score = 2;
                RecordFinishedGame(mine, Found());
            }
        }
        ::usleep(static_cast<useconds_t>(rng() % 20000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        const std::vector<std::string> names = ListProfileNames(Found());
        ASSERT_EQ(names, std::vector<std::string>{"Anna"}) << "round " << round;
        Open(0);
        // Each game scores 2, so Points must be twice Played however many games got through. A mix
        // of old and new values, such as 5 games with 8 points, would break this.
        EXPECT_EQ(state.ProfileStats.Points, 2u * static_cast<std::uint32_t>(state.ProfileStats.Played));
        // The first kill can come before any game was saved, so a record of 0 is right as long as
        // Played is 0.
        EXPECT_EQ(state.ProfileStats.PersonalRecord, state.ProfileStats.Played > 0 ? 2u : 0u);
    }
}

// A file as every copy of the game has written it, kept as bytes: read with the game's key and written
// back byte for byte. (The other tests scramble with the build's own key, so they pass with any key.)
TEST_F(ProfileStore, AFileScrambledAsEveryCopyWritesItReadsAndRecordsByteForByte)
{
    const std::string fixtures = QUINZOLA_PROFILE_FIXTURES;
    // Works on a copy, so that recording leaves the fixture itself unchanged.
    WriteBytes(Path(), ReadBytes(fixtures + "/profiles.ini"));
    // The second name holds é as the single byte E9 of code page 1250.
    EXPECT_EQ(ListProfileNames(Found()), (std::vector<std::string>{"Anna", "B\xE9la"}));
    Open(0);
    EXPECT_EQ(state.ProfileStats.Points, 120u);
    EXPECT_EQ(state.ProfileStats.PersonalRecord, 70u);
    // 25 points stay below the record of 70, so the total rises from 120 to 145 and the record
    // must remain as it is in the expected file.
    state.Score = 25;
    ASSERT_FALSE(RecordFinishedGame(state, Found()));
    EXPECT_EQ(ReadBytes(Path()), ReadBytes(fixtures + "/profiles-after-a-25-point-game.ini"));
}

}  // namespace
}  // namespace quinzola
