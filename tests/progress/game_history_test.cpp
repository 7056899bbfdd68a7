// The history of finished games: its lines, what a damaged file still gives, the balls counted by line
// length, forgetting a player, and appends that a held lock or a kill never tear.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include "atomic_file.h"
#include "board_text.h"
#include "game_history.h"
#include "temp_dir.h"

namespace quinzola {
namespace {

// Every field but the name, score and ending is fixed, so two calls with the same arguments
// compare equal and a whole line can be spelled out below.
GameRecord Game(std::string player, std::int32_t score, GameEnding ending)
{
    GameRecord game;
    game.endedAt = "2026-12-16T11:40:05+01:00";
    game.player = std::move(player);
    game.score = score;
    game.ending = ending;
    game.moves = 31;
    // The index is the line length minus five: ten balls from lines of five, six from a line of
    // six, nine from a line of nine. The unequal values show up a shifted or swapped column.
    game.removedByLength = {10, 6, 0, 0, 9};
    game.seconds = 812;
    return game;
}

class GameHistory : public ::testing::Test {
protected:
    // Only names the file. gtest builds a new fixture for each test, so the history is missing
    // until a test first appends.
    std::string Path() const { return directory.File("quinzola-history.tsv"); }
    testing::TempDirectory directory;
};

TEST_F(GameHistory, EveryGameReadsBackAsItWasWritten)
{
    struct Case {
        const char* name;
        GameRecord game;
        GameRecord readBack;
    };
    // A tab separates fields and a newline ends the line, so neither can stay in a name. Each
    // comes back as one space, which is why this case alone has a readBack unlike its game.
    const GameRecord tabbed = Game("Kő\tÁrpád\nÜrge", 3, GameEnding::Exit);
    GameRecord untabbed = tabbed;
    untabbed.player = "Kő Árpád Ürge";
    const std::vector<Case> cases{
        {"BoardFull", Game("Éva Őz", 214, GameEnding::BoardFull), Game("Éva Őz", 214, GameEnding::BoardFull)},
        {"NewGame", Game("Éva Őz", 0, GameEnding::NewGame), Game("Éva Őz", 0, GameEnding::NewGame)},
        {"Exit", Game("Éva Őz", 12, GameEnding::Exit), Game("Éva Őz", 12, GameEnding::Exit)},
        {"PlayerChange", Game("Éva Őz", 40, GameEnding::PlayerChange), Game("Éva Őz", 40, GameEnding::PlayerChange)},
        {"SessionEnd", Game("Éva Őz", 7, GameEnding::SessionEnd), Game("Éva Őz", 7, GameEnding::SessionEnd)},
        {"TabsAndBreaksInTheName", tabbed, untabbed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string line = HistoryLine(c.game);
        // Eleven fields need ten tabs: time, player, score, ending, moves, five buckets and
        // seconds. A raw tab from the name would make it eleven.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 10);
        EXPECT_EQ(line.back(), '\n');
        // The parser takes a line without its newline, so the last byte is cut off first.
        EXPECT_EQ(ParseHistoryLine(std::string_view(line).substr(0, line.size() - 1)), c.readBack);
    }
    // The round trip would still pass if writer and parser swapped the same two columns; the
    // literal text pins the order of the fields and the word for the ending.
    EXPECT_EQ(HistoryLine(Game("Anna", 5, GameEnding::NewGame)),
              "2026-12-16T11:40:05+01:00\tAnna\t5\tnew-game\t31\t10\t6\t0\t0\t9\t812\n");
}

TEST_F(GameHistory, AppendsKeepTheHeaderFirstAndDamagedLinesAreSkipped)
{
    EXPECT_TRUE(ReadHistory(Path(), "Anna").empty()) << "no file";
    ASSERT_FALSE(AppendGame(Path(), Game("Anna", 10, GameEnding::BoardFull)));
    ASSERT_FALSE(AppendGame(Path(), Game("Béla", 20, GameEnding::Exit)));
    const std::string text = testing::ReadBytes(Path());
    EXPECT_EQ(text.substr(0, HistoryHeader().size()), HistoryHeader());
    // Damage of every kind between whole lines, and a last line cut short.
    testing::WriteBytes(Path(), text + "garbage\n\t\t\t\n2026\tAnna\tten\tboard-full\t1\t0\t0\t0\t0\t0\t5\n" +
                                    "2026\tAnna\t5\tfell-off\t1\t0\t0\t0\t0\t0\t5\n" + std::string("\0\xff\n", 3) +
                                    "2026-12-16\tAnna\t3");
    // The file now ends without a newline. Written straight after it, the new game would join the
    // cut line and be lost with it.
    ASSERT_FALSE(AppendGame(Path(), Game("Anna", 30, GameEnding::NewGame)));
    const std::vector<GameRecord> anna = ReadHistory(Path(), "Anna");
    ASSERT_EQ(anna.size(), 2u);
    EXPECT_EQ(anna[0].score, 10);
    EXPECT_EQ(anna[1].score, 30) << "the line cut short stays apart from the new one";
    EXPECT_EQ(ReadHistory(Path(), "Béla").size(), 1u);
    EXPECT_TRUE(ReadHistory(Path(), "Nobody").empty());
}

TEST_F(GameHistory, AForgottenPlayerLeavesNoGameAndTheOthersKeepTheirs)
{
    // Anna stands first and again between two others, so dropping only her first game, or
    // everything after it, would fail.
    for (const char* player : {"Anna", "Béla", "Anna", "Cili"}) {
        ASSERT_FALSE(AppendGame(Path(), Game(player, 1, GameEnding::BoardFull)));
    }
    ASSERT_FALSE(ForgetPlayer(Path(), "Anna"));
    EXPECT_TRUE(ReadHistory(Path(), "Anna").empty());
    EXPECT_EQ(ReadHistory(Path(), "Béla").size(), 1u);
    EXPECT_EQ(ReadHistory(Path(), "Cili").size(), 1u);
    EXPECT_EQ(testing::ReadBytes(Path()).substr(0, HistoryHeader().size()), HistoryHeader());
    EXPECT_FALSE(ForgetPlayer(directory.File("none.tsv"), "Anna")) << "no history, nothing to forget";
}

TEST_F(GameHistory, RemovedBallsCountByTheLengthOfTheirLine)
{
    struct Case {
        const char* name;
        std::string_view marks;
        std::array<std::int32_t, LineLengthBuckets> removed;
    };
    for (const Case& c : {
             Case{"FiveAcross", "11111....\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........",
                  {5, 0, 0, 0, 0}},
             Case{"SevenDiagonal",
                  "1........\n.1.......\n..1......\n...1.....\n....1....\n.....1...\n......1..\n.........\n.........",
                  {0, 0, 7, 0, 0}},
             Case{"NineDown", "1........\n1........\n1........\n1........\n1........\n1........\n1........\n1........\n1........",
                  {0, 0, 0, 0, 9}},
             Case{"TwoFivesCrossing",
                  "..1......\n..1......\n11111....\n..1......\n..1......\n.........\n.........\n.........\n.........",
                  {10, 0, 0, 0, 0}},
         }) {
        SCOPED_TRACE(c.name);
        const GameState state = testing::StateWithBoard(c.marks);
        // Each occupied cell becomes a mark, so the board texts above draw the removed balls. The
        // crossing fives cover only nine cells, but the shared ball counts once for each line: 5 +
        // 5 = 10 in the first bucket.
        RemovalMarks marks{};
        for (int cell = 0; cell < CellCount; ++cell) {
            marks[cell] = state.Board[cell] != EmptyCell ? 1 : 0;
        }
        EXPECT_EQ(RemovedByLength(marks), c.removed);
    }
}

// Another copy holding the lock: the append waits its bounded time and says so. A copy killed in the
// middle of appending leaves whole lines: the old ones and perhaps the new one.
TEST_F(GameHistory, AHeldLockOrAKillNeverTearsTheFile)
{
    ASSERT_FALSE(AppendGame(Path(), Game("Anna", 1, GameEnding::BoardFull)));
    // A flock belongs to the open file, not to the process, so this second descriptor blocks the
    // append just as another running copy would.
    const int holder = ::open(Path().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_EQ(AppendGame(Path(), Game("Anna", 2, GameEnding::BoardFull)), MakeError(FileProblem::Busy));
    ::close(holder);
    EXPECT_EQ(ReadHistory(Path(), "Anna").size(), 1u);

    // The delay before the kill grows from 2 ms to 23 ms, so that the rounds hit different moments
    // of an append. The file is kept from round to round.
    for (int round = 0; round < 15; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child must never leave this loop, or it would go on running the parent's tests.
            for (;;) {
                AppendGame(Path(), Game("Anna", 3, GameEnding::Exit));
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 1500));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string text = testing::ReadBytes(Path());
        ASSERT_EQ(text.substr(0, HistoryHeader().size()), HistoryHeader());
        ASSERT_EQ(text.back(), '\n') << "no line is left half written";
        // The header is the one line that is no game. Every other line must parse as one of
        // Anna's, so a damaged line anywhere makes the two counts differ.
        const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) - 1;
        ASSERT_EQ(ReadHistory(Path(), "Anna").size(), lines);
    }
}

}  // namespace
}  // namespace quinzola
