// The table file byte for byte: what a load leaves for each state of the file, insertion, saving.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <cstring>

#include "atomic_file.h"
#include "code_page_1250.h"
#include "high_score_table.h"
#include "temp_dir.h"

namespace quinzola {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

// Six bytes in code page 1250, where ü takes one byte; the offsets checked in the saved file rely
// on that.
const std::string Empty = Utf8ToCp1250("<üres>");

// Lays out one 54-byte record by hand: the name in 50 zero-filled bytes, then the score in four,
// lowest byte first. Going round EncodeHighScores keeps the expected files independent of the code
// under test.
std::string Record(std::string_view name, std::int32_t score)
{
    std::string record(HighScoreRecordSize, '\0');
    std::memcpy(record.data(), name.data(), std::min<std::size_t>(name.size(), NameBufferSize));
    // Unsigned, so that a negative score shifts as its plain bit pattern: 500 is stored as F4 01
    // 00 00 and -7 as F9 FF FF FF.
    const auto value = static_cast<std::uint32_t>(score);
    for (int b = 0; b < 4; ++b) {
        record[NameBufferSize + b] = static_cast<char>(value >> (8 * b));
    }
    return record;
}

// Writes just the entries given, without padding to ten, so a short list also makes a short file
// whose remaining places the load must fill with defaults.
std::string Table(std::initializer_list<std::pair<const char*, std::int32_t>> entries)
{
    std::string bytes;
    for (const auto& [name, score] : entries) {
        bytes += Record(name, score);
    }
    return bytes;
}

HighScoreEntry Entry(const std::string& name, std::int32_t score)
{
    HighScoreEntry entry{};
    CopyText(entry.name, name);
    entry.score = score;
    return entry;
}

class HighScores : public ::testing::Test {
protected:
    void ExpectEntry(int k, std::string_view name, std::int32_t score)
    {
        EXPECT_EQ(TextOf(state.HighScoreTable[k].name), name) << "entry " << k;
        EXPECT_EQ(state.HighScoreTable[k].score, score) << "entry " << k;
    }
    testing::TempDirectory directory;
    const std::string tablePath = directory.File("quinzola.hsc");
    GameState state;
};

// The load that finds no file creates one of zero bytes and fills the table with defaults, but
// does not take the top from entry 0. The second load finds the file, and then the top follows
// entry 0, falling from 100 to 10.
TEST_F(HighScores, MissingFileIsCreatedEmptyAndLeavesTheTopName)
{
    LoadHighScores(state, tablePath);
    EXPECT_EQ(ReadBytes(tablePath), "");
    for (int k = 0; k < 10; ++k) {
        ExpectEntry(k, Empty, 10);
    }
    EXPECT_EQ(state.TopScore, 100);
    EXPECT_STREQ(state.TopName, "Senki");

    LoadHighScores(state, tablePath);  // the next game finds the empty file
    EXPECT_EQ(state.TopScore, 10);
    EXPECT_EQ(TextOf(state.TopName), Empty);
}

TEST_F(HighScores, ShortLongAndUnterminatedFiles)
{
    struct Case {
        const char* name;
        std::string file;
        std::string entry0;
        std::int32_t score0;
        std::string entry1;
        std::int32_t score1;
    };
    // Deliberately not in order of score: -7 stands second and 3 last. A load that sorted the
    // table would fail here.
    const std::string full = Table({{"Anna", 500}, {"Bence", -7}, {"C", 0}, {"D", 0}, {"E", 0}, {"F", 0}, {"G", 0},
                                    {"H", 0}, {"I", 0}, {"Last", 3}});
    for (const Case& c : {
             Case{"Exact", full, "Anna", 500, "Bence", -7},
             Case{"Longer", full + std::string(60, 'x'), "Anna", 500, "Bence", -7},
             // 54 + 3 bytes: entry 1's name starts "Zo" then its zero byte, the rest is default.
             Case{"Short", Record("Anna", 500) + std::string("Zo\0", 3), "Anna", 500, "Zo", 10},
             // 51 bytes: the low byte of 500 over the default score 10.
             Case{"ShortInsideAScore", Record("Anna", 500).substr(0, 51), "Anna", (500 & 0xFF) | (10 & ~0xFF), Empty, 10},
             Case{"NoTerminator", std::string(54, 'n'), std::string(49, 'n'), 0x6E6E6E6E, Empty, 10},
         }) {
        SCOPED_TRACE(c.name);
        WriteBytes(tablePath, c.file);
        // The same state goes through all the cases, so a default in entry 1 proves that a load
        // resets the table first and keeps nothing of the case before.
        LoadHighScores(state, tablePath);
        // In the 51-byte file only F4 replaces the lowest byte of the default 0A 00 00 00, which
        // gives 244. With 54 letters and no zero byte, the name is cut to 49 to make room for its
        // terminator, and the score is four letters read as a number.
        ExpectEntry(0, c.entry0, c.score0);
        ExpectEntry(1, c.entry1, c.score1);
        EXPECT_EQ(state.TopScore, c.score0);
        // The top name has a shorter buffer than a table entry, so 49 letters shrink to 29 there.
        EXPECT_EQ(TextOf(state.TopName), c.entry0.substr(0, 29));
        EXPECT_EQ(ReadBytes(tablePath), c.file) << "a load never writes";
    }
}

// A read-only table shows what it holds; a record is refused with the reason, the file untouched.
TEST_F(HighScores, ReadOnlyFileIsShownAsItIsAndNotEmptied)
{
    const std::string file = Table({{"Anna", 500}});
    WriteBytes(tablePath, file);
    ::chmod(tablePath.c_str(), 0444);
    EXPECT_TRUE(HighScoreFileReadOnly(tablePath));
    LoadHighScores(state, tablePath);
    ExpectEntry(0, "Anna", 500);
    EXPECT_EQ(state.TopScore, 500);
    EXPECT_STREQ(state.TopName, "Anna");
    EXPECT_EQ(ReadBytes(tablePath), file);

    // 999 would take first place, so only the file's permissions can stop this save. The error is
    // the system's own, not a FileProblem.
    EXPECT_EQ(SaveHighScores(state, Entry("Zed", 999), tablePath), std::errc::permission_denied);
    EXPECT_EQ(ReadBytes(tablePath), file);
}

TEST_F(HighScores, InsertionRanksAfterEqualScoresAndDropsTheLast)
{
    WriteBytes(tablePath, Table({{"a", 50}, {"b", 40}, {"c", 40}, {"d", 30}, {"e", 25}, {"f", 20}, {"g", 15},
                                      {"h", 12}, {"i", 11}, {"j", 5}}));
    LoadHighScores(state, tablePath);
    // The new 40 goes behind both older ones, to entry 3; everything from d on moves down one
    // place and j drops out.
    InsertHighScore(state, "new", 40);
    ExpectEntry(1, "b", 40);
    ExpectEntry(2, "c", 40);
    ExpectEntry(3, "new", 40);
    ExpectEntry(4, "d", 30);
    ExpectEntry(9, "i", 11);
    EXPECT_EQ(state.TopScore, 50) << "the top follows only at the next load";

    InsertHighScore(state, "tail", 11);  // lower than 0..8 except the 11 itself: replaces entry 9 alone
    ExpectEntry(8, "h", 12);
    ExpectEntry(9, "i", 11);
    // 12 ties with h in entry 8, so it lands just behind it, in entry 9, and pushes out i.
    InsertHighScore(state, "tail", 12);
    ExpectEntry(8, "h", 12);
    ExpectEntry(9, "tail", 12);
}

TEST_F(HighScores, DefaultTableWith10And20)
{
    LoadHighScores(state, tablePath);
    const std::string before = EncodeHighScores(state);
    // A score of 10 ties with all ten defaults, so its place would be behind the last one and the
    // table stays as it was. 20 beats them all and costs one default.
    InsertHighScore(state, "ten", 10);
    EXPECT_EQ(EncodeHighScores(state), before);
    InsertHighScore(state, "twenty", 20);
    ExpectEntry(0, "twenty", 20);
    for (int k = 1; k < 10; ++k) {
        ExpectEntry(k, Empty, 10);
    }
}

TEST_F(HighScores, SavedTableLoadsBackByteForByte)
{
    LoadHighScores(state, tablePath);
    ASSERT_FALSE(SaveHighScores(state, Entry(Utf8ToCp1250("Őrült Űrhajós"), 2147483647), tablePath));
    // -3 ranks below every default, so it gets no place, yet the save still reports success. The
    // last entry, at 9 * 54 = 486, with its score at 536, is therefore still the default.
    ASSERT_FALSE(SaveHighScores(state, Entry("neg", -3), tablePath));
    const std::string saved = ReadBytes(tablePath);
    ASSERT_EQ(saved.size(), 540u);
    // Thirteen letters of one byte each, then the terminator.
    EXPECT_EQ(saved.substr(0, 14), Utf8ToCp1250("Őrült Űrhajós") + '\0');
    EXPECT_EQ(saved.substr(50, 4), std::string("\xFF\xFF\xFF\x7F", 4));
    EXPECT_EQ(saved.substr(486, 6), Empty);
    EXPECT_EQ(saved.substr(536, 4), std::string("\x0A\0\0\0", 4));

    GameState reloaded;
    LoadHighScores(reloaded, tablePath);
    EXPECT_EQ(EncodeHighScores(reloaded), saved);
    EXPECT_EQ(reloaded.TopScore, 2147483647);
}

// Two copies of the game, each with the table as it loaded it: the later save keeps the earlier record,
// and the merged table becomes what the game shows.
TEST_F(HighScores, SavingMergesIntoTheTableOnDisk)
{
    WriteBytes(tablePath, Table({{"a", 50}, {"b", 40}}));
    GameState other;
    LoadHighScores(state, tablePath);
    LoadHighScores(other, tablePath);
    ASSERT_FALSE(SaveHighScores(other, Entry("other", 45), tablePath));
    // The record is already in this game's own table before the save. The save must add it to the
    // table read from disk, not to this one, or "mine" would appear twice and "other" would be
    // lost.
    InsertHighScore(state, "mine", 20);
    ASSERT_FALSE(SaveHighScores(state, Entry("mine", 20), tablePath));
    GameState reloaded;
    LoadHighScores(reloaded, tablePath);
    EXPECT_EQ(EncodeHighScores(reloaded), EncodeHighScores(state));
    ExpectEntry(0, "a", 50);
    ExpectEntry(1, "other", 45);
    ExpectEntry(2, "b", 40);
    ExpectEntry(3, "mine", 20);
    ExpectEntry(4, Empty, 10);

    RefuseHighScoreWrites(true);
    const std::string before = ReadBytes(tablePath);
    // Must stay an EXPECT: an ASSERT would leave the test here with writes still refused, and
    // later tests in this process would fail to save.
    EXPECT_EQ(SaveHighScores(state, Entry("refused", 99), tablePath), MakeError(FileProblem::WritesRefused));
    RefuseHighScoreWrites(false);
    EXPECT_EQ(ReadBytes(tablePath), before);
    // 99 would have come first, so this shows that a refused save leaves the table in memory alone
    // too.
    ExpectEntry(0, "a", 50);
}

TEST_F(HighScores, AFolderOrPipeInsteadOfTheFileIsReported)
{
    EXPECT_FALSE(HighScoreFileProblem(tablePath)) << "no file yet";
    std::filesystem::create_directory(tablePath);
    EXPECT_EQ(HighScoreFileProblem(tablePath), MakeError(FileProblem::NotRegularFile));
    EXPECT_EQ(SaveHighScores(state, Entry("x", 99), tablePath), MakeError(FileProblem::NotRegularFile));
    std::filesystem::remove(tablePath);
    // Opening a pipe for reading normally blocks until a writer comes, so the load has to avoid a
    // plain open.
    ASSERT_EQ(::mkfifo(tablePath.c_str(), 0666), 0);
    EXPECT_EQ(HighScoreFileProblem(tablePath), MakeError(FileProblem::NotRegularFile));
    LoadHighScores(state, tablePath);  // no hang on a pipe
    ExpectEntry(0, Empty, 10);
}

// Processes saving records at once lose none; one killed at any moment leaves a whole table.
TEST_F(HighScores, ConcurrentAndKilledSavesLoseNoRecordAndTearNoTable)
{
    constexpr int RecordsEach = 4;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        // The child leaves through _exit, which skips the exit handlers and destructors copied
        // from the parent. Its exit code 1 is how a failed save reaches the parent.
        if (children[c] == 0) {
            GameState mine;
            LoadHighScores(mine, tablePath);
            for (int k = 0; k < RecordsEach; ++k) {
                if (SaveHighScores(mine, Entry("child" + std::to_string(c), 1000 + 10 * k + c), tablePath)) {
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    LoadHighScores(state, tablePath);
    for (int k = 0; k < 2 * RecordsEach; ++k) {
        // Child c saves 1000 + 10k + c, so the eight scores differ and all fit among ten places.
        // Sorted they run 1031, 1030, 1021, 1020 and so on down to 1000: k / 2 picks the pair and
        // k % 2 the child.
        EXPECT_EQ(state.HighScoreTable[k].score, 1000 + 10 * (RecordsEach - 1 - k / 2) + (1 - k % 2)) << "entry " << k;
    }

    // The kill comes after 0.5 ms in the first round and 8.1 ms in the last. The saves above have
    // already left a full table, so the size holds even if a child dies before its first save.
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            GameState mine;
            // Each score beats the one before, so every save changes the table and none can be
            // skipped as having no effect.
            for (std::int32_t score = 2000;; ++score) {
                SaveHighScores(mine, Entry("killed", score), tablePath);
            }
        }
        ::usleep(static_cast<useconds_t>(500 + round * 400));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string file = ReadBytes(tablePath);
        ASSERT_EQ(file.size(), HighScoreFileSize) << "round " << round;
        LoadHighScores(state, tablePath);
        // The scores must also be in order, which the file size alone would not show.
        for (int k = 1; k < HighScoreCount; ++k) {
            EXPECT_GE(state.HighScoreTable[k - 1].score, state.HighScoreTable[k].score) << "round " << round;
        }
    }
}

TEST_F(HighScores, DisplayTextHasTenLinesWithTenSpaces)
{
    LoadHighScores(state, tablePath);
    std::string expected;
    for (int k = 0; k < 10; ++k) {
        expected += Empty + "          10\n";
    }
    EXPECT_EQ(HighScoresText(state), expected);
}

}  // namespace
}  // namespace quinzola
