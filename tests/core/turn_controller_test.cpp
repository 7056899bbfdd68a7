// One release over the window: selection, refusal, the walk, the sweep, the drop and the end of a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ball_placement.h"
#include "path_search.h"
#include "random_source.h"
#include "case_names.h"
#include "board_text.h"
#include "recording_hooks.h"
#include "turn_controller.h"

namespace quinzola {
namespace {

using testing::BoardText;
using testing::RecordingHooks;
using testing::ScriptedRandom;
using testing::StateWithBoard;

// The board origin of a 792 x 546 client area.
constexpr int OriginX = 252;
// Both offsets centre a board of 9 cells of 32 pixels, 288 in all: (792 - 288) / 2 = 252 and (546
// - 288) / 2 = 129.
constexpr int OriginY = 129;

// Tests set up a board, script the random source, click cells and then read the calls that hooks
// recorded along with the resulting state.
class TurnController : public ::testing::Test {
protected:
    // Can be called again within a test to start over. The preview and the recorded calls are left
    // to the test, which sets or clears them afterwards.
    void UseBoard(std::string_view board)
    {
        testing::SetBoard(state, board);
        state.BoardOrigin = {OriginX, OriginY};
        state.SpawnPending = 1;
        state.Score = 0;
        state.HighScoreTable.fill(HighScoreEntry{"<üres>", 10});
        state.HighScoreTable[0].score = 100000;
    }
    // The offsets 5 and 30 lie within a cell's 0..31 but away from its middle, so rounding to the
    // nearest cell would fail: the y offset 30 would land one row too low.
    void ClickCell(int column, int row)
    {
        HandleBoardClick(state, hooks, random, static_cast<std::uint16_t>(OriginX + 32 * column + 5),
                         static_cast<std::uint16_t>(OriginY + 32 * row + 30));
    }
    // Matches whole call texts, arguments included, among those recorded since the last
    // hooks.Clear().
    std::size_t Count(const std::string& call) const
    {
        return static_cast<std::size_t>(std::count(hooks.calls.begin(), hooks.calls.end(), call));
    }

    // Must be declared before hooks, which is constructed from it; members are initialised in
    // declaration order.
    GameState state;
    RecordingHooks hooks{state};
    ScriptedRandom random;
};

// Text lines are board rows and characters are columns, so the ball of colour 2 stands at (4,4).
const char* const LoneBall =
    ".........\n.........\n.........\n.........\n....2....\n.........\n.........\n.........\n.........";

TEST_F(TurnController, PixelsMapToCellsByFloorDivision)
{
    // column and row matter only when selects is true; the other clicks must leave no selection.
    struct Click {
        int x, y;
        bool selects;
        int column, row;
    };
    // Balls in all four corners make a click that is wrongly pulled onto the board's edge select
    // something and so be noticed.
    UseBoard("2.......2\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n2.......2");
    // Left of the board, -1 / 32 and -31 / 32 truncate to 0 and would hit column 0, while floor
    // division gives -1. On the right, 287 / 32 is 8, the last column, and 288 / 32 is 9, already
    // outside.
    for (const Click& click : {Click{OriginX, OriginY, true, 0, 0}, Click{OriginX - 1, OriginY, false, 0, 0},
                               Click{OriginX, OriginY - 1, false, 0, 0}, Click{OriginX - 31, OriginY + 3, false, 0, 0},
                               Click{OriginX + 287, OriginY + 287, true, 8, 8}, Click{OriginX + 288, OriginY, false, 0, 0},
                               Click{OriginX + 260, OriginY + 5, true, 8, 0}, Click{65535, 65535, false, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "click " << click.x << "," << click.y);
        // A default CellPos has column -1, meaning nothing is selected. Without this reset a ball
        // chosen by the previous click would still count.
        state.Selection = CellPos{};
        hooks.Clear();
        HandleBoardClick(state, hooks, random, static_cast<std::uint16_t>(click.x), static_cast<std::uint16_t>(click.y));
        if (click.selects) {
            EXPECT_EQ(hooks.calls, (std::vector<std::string>{"PlayCue select.wav", "InvalidateBoard"}));
            EXPECT_EQ(state.Selection.column, click.column);
            EXPECT_EQ(state.Selection.row, click.row);
        } else {
            EXPECT_EQ(hooks.calls, (std::vector<std::string>{"InvalidateBoard"}));
            EXPECT_EQ(state.Selection.column, -1);
        }
    }
}

TEST_F(TurnController, EmptyCellWithoutSelectionOnlyInvalidates)
{
    UseBoard(LoneBall);
    ClickCell(0, 0);
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"InvalidateBoard"}));
    EXPECT_EQ(BoardText(state), BoardText(StateWithBoard(LoneBall)));
}

TEST_F(TurnController, UnreachableCellIsRefusedAndTheSelectionStays)
{
    // (8,8) is walled in; the ball at (0,0) is selected.
    UseBoard("2........\n.........\n.........\n.........\n.........\n.........\n.........\n........3\n.......3.");
    // Row 7 ends in a ball at (8,7) and row 8 has one at (7,8), which together close off the
    // corner.
    ClickCell(0, 0);
    hooks.Clear();
    ClickCell(8, 8);
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"PlayCue boing.wav", "InvalidateBoard"}));
    EXPECT_EQ(state.Selection.column, 0);
    EXPECT_EQ(state.Selection.row, 0);

    // The cells are where the three balls drop; the numbers become the colours of the next
    // preview.
    random.Cell(5, 5).Cell(6, 6).Cell(7, 7).Numbers({0, 0, 0});
    // Clicks a reachable cell without selecting again: the move succeeds only if the refusal
    // really kept the selection.
    ClickCell(1, 0);
    EXPECT_EQ(state.Board[CellIndex(1, 0)], 2);
    EXPECT_EQ(state.Board[CellIndex(0, 0)], EmptyCell);
}

TEST_F(TurnController, AWalkRepaintsAndPausesBetweenStepsButNotAfterTheLast)
{
    // On a board with one ball the route is as long as the column and row distances together:
    // (4,4) to (6,6) takes 2 + 2 = 4 steps.
    struct Walk {
        int toColumn, toRow;
        std::size_t steps;
    };
    for (const Walk& walk : {Walk{4, 3, 1}, Walk{4, 0, 4}, Walk{6, 6, 4}}) {
        SCOPED_TRACE(::testing::Message() << "to " << walk.toColumn << "," << walk.toRow);
        UseBoard(LoneBall);
        state.NextBalls = {0, 1, 2};
        // The drop cells lie in column 0, away from all three walks, and the colours 3, 4, 5
        // differ from the old preview so that the refill can be recognised.
        random.Cell(0, 0).Cell(0, 1).Cell(0, 2).Numbers({3, 4, 5});
        ClickCell(4, 4);
        // Drops the calls made by the selection, so that the walk starts at index 0 of the list.
        hooks.Clear();

        ClickCell(walk.toColumn, walk.toRow);

        std::vector<std::string> expected;
        // Four steps give four cues with three repaints and pauses between them, ten calls in all;
        // a single step gives just its cue.
        for (std::size_t i = 0; i < walk.steps; ++i) {
            expected.push_back("PlayCue move.wav");
            if (i + 1 < walk.steps) {
                expected.push_back("ShowMoveStep");
                expected.push_back("Pause 50");
            }
        }
        // Strictly greater, because the lines below copy that many calls and then read the one
        // after them.
        ASSERT_GT(hooks.calls.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(hooks.calls.begin(), hooks.calls.begin() + expected.size()), expected);
        EXPECT_NE(hooks.calls[expected.size()], "ShowMoveStep") << "no repaint after the last step";
        EXPECT_EQ(Count("ShowMoveStep"), walk.steps - 1);
        // For four steps 3 + 3 = 6 pauses, for one step 0 + 3 = 3.
        EXPECT_EQ(Count("Pause 50"), walk.steps - 1 + 3) << "the walk's pauses, then one per drop";
        EXPECT_EQ(Count("DrawBoardNow"), 3u);
        EXPECT_EQ(hooks.calls.back(), "InvalidateBoard");
        EXPECT_EQ(state.Board[CellIndex(walk.toColumn, walk.toRow)], 2);
        EXPECT_EQ(state.Selection.column, -1);
        EXPECT_EQ(state.SpawnPending, 1);
        // The old preview has been dropped on the board and the scripted numbers have taken its
        // place.
        EXPECT_EQ(state.NextBalls, (std::array<CellCode, 3>{3, 4, 5}));
    }
}

TEST_F(TurnController, AMoveThatCompletesARowDropsNothingAndKeepsThePreview)
{
    UseBoard("1111.....\n....1....\n.........\n.........\n.........\n.........\n.........\n.........\n.........");
    state.NextBalls = {4, 5, 6};
    ClickCell(4, 1);
    // One step up puts the fifth ball of colour 1 at the end of columns 0..3, and all five leave
    // the board.
    ClickCell(4, 0);

    EXPECT_EQ(testing::BallCount(state), 0);
    EXPECT_EQ(state.Score, 10);
    EXPECT_EQ(state.NextBalls, (std::array<CellCode, 3>{4, 5, 6}));
    EXPECT_EQ(state.SpawnPending, 1);
    EXPECT_EQ(Count("DrawBoardNow"), 0u);
    EXPECT_EQ(random.Remaining(), 0u);
}

constexpr std::string_view NearlyFull = testing::NearlyFullBoard;

// The game ends with a score of 250, which is compared with lastEntryScore; entersTable is true
// only when the score is strictly higher.
struct GameOverCase {
    const char* name;
    std::int32_t lastEntryScore;
    bool entersTable;
};


// The fixture already derives from ::testing::Test, so parameters are added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class GameOver : public TurnController, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(GameOver, RecordsTheGameAndEntersTheTableOnlyAboveTheLastEntry)
{
    UseBoard(NearlyFull);
    state.Score = 250;
    // Entry 9 is the last of the table and the one a new score has to beat.
    state.HighScoreTable[9].score = GetParam().lastEntryScore;
    state.GameOver = 0;
    state.NextBalls = {0, 1, 2};
    hooks.typedRecordName = "Éva";
    ClickCell(6, 7);
    hooks.Clear();
    // (0,0) is occupied, so that draw is passed over and the next one is tried. The other three
    // are the cell the ball has just left and the two still empty, and filling them ends the game.
    random.Cell(0, 0).Cell(6, 7).Cell(8, 7).Cell(8, 8);

    ClickCell(7, 7);

    // Only the end of the call list is compared; the calls of the walk and the drops come before
    // it.
    std::vector<std::string> tail{"PlayCue GameOver.wav", "RecordFinishedGame"};
    if (GetParam().entersTable) {
        tail.insert(tail.end(), {"AskRecordName", "InsertHighScore Éva 250", "ShowHighScores", "SaveHighScores"});
    }
    tail.push_back("InvalidateBoard");
    // Keeps the iterator below from pointing before the start of the list if fewer calls were
    // made.
    ASSERT_GE(hooks.calls.size(), tail.size());
    EXPECT_EQ(std::vector<std::string>(hooks.calls.end() - static_cast<long>(tail.size()), hooks.calls.end()), tail);
    EXPECT_TRUE(BoardFull(state));
    EXPECT_EQ(state.GameOver, 1);
    EXPECT_EQ(state.SpawnPending, 1);
    // All four scripted cells were used, which shows that the occupied one was drawn and rejected.
    EXPECT_EQ(random.Remaining(), 0u);

    // On the finished board a click can only change the selection.
    hooks.Clear();
    ClickCell(0, 0);
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"PlayCue select.wav", "InvalidateBoard"}));
    EXPECT_EQ(state.GameOver, 1);
}

// 250 beats 249 but not 250. The negative entry needs a signed comparison: read as unsigned, -3
// would be a huge score and 250 would not beat it.
INSTANTIATE_TEST_SUITE_P(TurnController, GameOver,
                         ::testing::Values(GameOverCase{"ScoreAboveLastEntry", 249, true},
                                           GameOverCase{"ScoreEqualToLastEntry", 250, false},
                                           GameOverCase{"NegativeLastEntry", -3, true}),
                         testing::CaseName());

TEST_F(TurnController, AMoveClearsAGameOverLeftFromThePreviousGame)
{
    UseBoard(LoneBall);
    // Stands for the flag of a finished game; it is checked after a full move, since selecting a
    // ball alone leaves it set.
    state.GameOver = 1;
    random.Cell(0, 0).Cell(0, 1).Cell(0, 2).Numbers({0, 0, 0});
    ClickCell(4, 4);
    ClickCell(4, 5);
    EXPECT_EQ(state.GameOver, 0);
}

// The walk itself, on random boards and routes: it ends on the target, one cell a step through empty
// cells, repainting and pausing between steps only. The search leaves entries beyond the route in
// PathBuffer (MaxDepth can lie past the route's end), and a walk that read on would carry the ball away.
TEST_F(TurnController, RandomWalksEndOnTheirTarget)
{
    std::mt19937 rng(1216);
    // A constant clock gives the drops a fixed seed, so runs repeat exactly.
    ClockSeededRandom drops([] { return std::int64_t{7}; });
    int walks = 0;
    for (int trial = 0; trial < 400; ++trial) {
        GameState fresh;
        // Assigns into the fixture's state instead of using a new object, because hooks was built
        // from this one.
        state = fresh;
        state.BoardOrigin = {OriginX, OriginY};
        state.SpawnPending = 1;
        // With a million in every entry, a game that fills its board here does not go on to ask
        // for a record name.
        state.HighScoreTable.fill(HighScoreEntry{"x", 1000000});
        const int fill = static_cast<int>(rng() % 45);
        for (CellCode& cell : state.Board) {
            cell = static_cast<int>(rng() % 100) < fill ? 1 : EmptyCell;
        }
        const int fromColumn = static_cast<int>(rng() % 9), fromRow = static_cast<int>(rng() % 9);
        const int toColumn = static_cast<int>(rng() % 9), toRow = static_cast<int>(rng() % 9);
        state.Board[CellIndex(fromColumn, fromRow)] = 2;  // the only ball of its colour
        // None of these is colour 2, so drops cannot add a second ball of that colour and the
        // count below stays exact.
        state.NextBalls = {3, 4, 5};
        state.PathBuffer.fill(static_cast<std::uint8_t>(rng() % 4));  // leftovers of earlier searches
        // The search runs on a copy: it filters out illegal moves and keeps its MaxDepth for the
        // bound below, while the real state still holds the leftovers.
        GameState probe = state;
        if (state.Board[CellIndex(toColumn, toRow)] != EmptyCell ||
            !FindPath(probe, static_cast<std::int8_t>(fromColumn), static_cast<std::int8_t>(fromRow),
                      static_cast<std::int8_t>(toColumn), static_cast<std::int8_t>(toRow))) {
            continue;
        }
        SCOPED_TRACE(::testing::Message() << "trial " << trial);
        ++walks;
        HandleBoardClick(state, hooks, drops, static_cast<std::uint16_t>(OriginX + 32 * fromColumn + 16),
                         static_cast<std::uint16_t>(OriginY + 32 * fromRow + 16));
        hooks.Clear();
        HandleBoardClick(state, hooks, drops, static_cast<std::uint16_t>(OriginX + 32 * toColumn + 16),
                         static_cast<std::uint16_t>(OriginY + 32 * toRow + 16));
        ASSERT_EQ(state.Board[CellIndex(toColumn, toRow)], 2) << "the ball stands on its target";
        // A copy left behind on the way would make this 2; a lone ball of its colour cannot be
        // swept away either.
        ASSERT_EQ(std::count(state.Board.begin(), state.Board.end(), CellCode{2}), 1);
        const std::size_t steps = Count("PlayCue move.wav");
        const int manhattan = std::abs(fromColumn - toColumn) + std::abs(fromRow - toRow);
        EXPECT_GE(steps, static_cast<std::size_t>(manhattan));
        EXPECT_EQ((steps - manhattan) % 2, 0u);
        // MaxDepth is an index, hence the + 1. A dead branch can push it past the route, so this
        // is an upper bound and not an equality.
        EXPECT_LE(steps, static_cast<std::size_t>(probe.MaxDepth) + 1);
        EXPECT_EQ(Count("ShowMoveStep"), steps - 1);
    }
    // Trials without a legal move are skipped; this fails if so many are skipped that the test
    // would prove little.
    EXPECT_GT(walks, 150);
}

}  // namespace
}  // namespace quinzola
