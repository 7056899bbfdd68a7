// Opening balls, the preview and its drop, and the start of a new game.
#include <gtest/gtest.h>

#include "ball_placement.h"
#include "case_names.h"
#include "board_text.h"
#include "recording_hooks.h"

namespace quinzola {
namespace {

using testing::BallCount;
using testing::BoardText;
using testing::RecordingHooks;
using testing::ScriptedRandom;
using testing::StateWithBoard;

// No two neighbours in any line share a colour, so no drop onto it can complete a run.
std::string FullBoardWithout(std::initializer_list<std::pair<int, int>> emptyCells)
{
    GameState state;
    for (int c = 0; c < BoardSize; ++c) {
        for (int r = 0; r < BoardSize; ++r) {
            // Neighbours differ by 1 across, 3 down, 4 down-right and 2 up-right. None of these is
            // a multiple of 7, so the colours always differ.
            state.Board[CellIndex(c, r)] = static_cast<CellCode>((c + 3 * r) % 7);
        }
    }
    for (const auto& [c, r] : emptyCells) {
        state.Board[CellIndex(c, r)] = EmptyCell;
    }
    return BoardText(state);
}

TEST(BallPlacement, NewGameClearsTheBoardAndPlacesFiveBallsAndAPreview)
{
    GameState state = StateWithBoard(FullBoardWithout({}));
    state.Score = 55;
    state.Selection = {3, 3};
    // The flags start as already reached. The two personal cues expected below can sound only if
    // the new game clears them first.
    state.AverageReached = state.PersonalRecordReached = state.TableRecordReached = 1;
    state.ProfileStats.Played = 1;  // only game scored 0: both personal milestones fire at once
    RecordingHooks hooks(state);
    // The top score arrives through the load itself. A top of 0 would count as reached by the new
    // score of 0 and add a third cue, so 500 keeps the table milestone silent.
    hooks.onLoadHighScores = [&] { state.HighScoreTable[0].score = 500; };
    ScriptedRandom random;
    // Five of one colour in a row (colours reduced modulo 7), with an occupied attempt in between.
    random.Ball(0, 4, 0).Ball(1, 4, 7).Ball(1, 4, 3).Ball(2, 4, 14).Ball(12, 13, 21).Ball(4, 4, 28);
    // The preview colours are reduced modulo 7 too: 9, 10 and 6 become 2, 3 and 6.
    random.Numbers({9, 10, 6});

    StartNewGame(state, hooks, random);

    // The table is loaded before the milestones are judged, and the cues come before the preview
    // and the full repaint.
    const std::vector<std::string> expected{"LoadHighScores", "PlayCue avgbreak.wav", "PlayCue tada.wav",
                                            "DrawPreviewNow", "RepaintAll"};
    EXPECT_EQ(hooks.calls, expected);
    EXPECT_EQ(random.seedCount, 1);
    // Six attempts were scripted for five balls. Nothing is left over, so the attempt on the
    // occupied cell 1,4 used up its colour 3 as well. Column 12 and row 13 wrapped to 3 and 4.
    EXPECT_EQ(random.Remaining(), 0u);
    // No sweep runs after the opening balls: the row waits for the first move.
    EXPECT_EQ(BoardText(state), BoardText(StateWithBoard(
                                    ".........\n.........\n.........\n.........\n00000....\n"
                                    ".........\n.........\n.........\n.........")));
    EXPECT_EQ(state.NextBalls, (std::array<CellCode, 3>{2, 3, 6}));
    EXPECT_EQ(state.Score, 0);
    // The flag is set again, so the first move without a removal is followed by a drop.
    EXPECT_EQ(state.SpawnPending, 1);
    EXPECT_EQ(state.Selection.column, -1);
    EXPECT_EQ(state.Selection.row, -1);
    EXPECT_EQ(state.TableRecordReached, 0);
}

TEST(BallPlacement, DropsThePreviewBallsThenRollsANewPreview)
{
    // Four holes for three balls: one stays empty, so the board does not fill and the call returns
    // false.
    GameState state = StateWithBoard(FullBoardWithout({{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    state.SpawnPending = 1;
    state.NextBalls = {4, 5, 6};
    state.HighScoreTable[0].score = 100000;
    RecordingHooks hooks(state);
    ScriptedRandom random;
    // Cell 5,5 is occupied, so the second ball tries again and lands on 1,1. The last three
    // numbers are the colours of the new preview.
    random.Cell(0, 0).Cell(5, 5).Cell(1, 1).Cell(2, 2).Numbers({0, 1, 2});

    EXPECT_FALSE(PlaceNextBalls(state, hooks, random));

    // A ball is drawn, heard and paused on before the next one lands; the preview is redrawn once,
    // after the third.
    const std::vector<std::string> drop{"DrawBoardNow", "PlayCue Next.wav", "Pause 50"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) {
        expected.insert(expected.end(), drop.begin(), drop.end());
    }
    expected.push_back("DrawPreviewNow");
    EXPECT_EQ(hooks.calls, expected);
    EXPECT_EQ(state.Board[CellIndex(0, 0)], 4);
    EXPECT_EQ(state.Board[CellIndex(1, 1)], 5);
    EXPECT_EQ(state.Board[CellIndex(2, 2)], 6);
    EXPECT_EQ(state.NextBalls, (std::array<CellCode, 3>{0, 1, 2}));
    EXPECT_EQ(random.Remaining(), 0u);
}

TEST(BallPlacement, AfterARemovalNothingDropsAndThePreviewStays)
{
    GameState state = StateWithBoard(FullBoardWithout({{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    // A sweep that removed something leaves this flag at 0. It holds back one drop only: the call
    // sets it to 1 again, so the next call drops as usual.
    state.SpawnPending = 0;
    state.NextBalls = {4, 5, 6};
    const std::string before = BoardText(state);
    RecordingHooks hooks(state);
    // Nothing is scripted, since a skipped drop has no cell or colour to draw.
    ScriptedRandom random;

    EXPECT_FALSE(PlaceNextBalls(state, hooks, random));

    EXPECT_EQ(state.SpawnPending, 1);
    EXPECT_EQ(BoardText(state), before);
    EXPECT_EQ(state.NextBalls, (std::array<CellCode, 3>{4, 5, 6}));
    EXPECT_TRUE(hooks.calls.empty());
}

TEST(BallPlacement, ADroppedBallThatCompletesARowIsRemovedBeforeTheNextDrops)
{
    GameState state = StateWithBoard(
        "1111.....\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........");
    state.SpawnPending = 1;
    state.NextBalls = {1, 2, 3};
    state.HighScoreTable[0].score = 100000;
    RecordingHooks hooks(state);
    ScriptedRandom random;
    // The first ball, colour 1, lands at 4,0 and makes the four into five. The others go to far
    // corners, where they touch no run.
    random.Cell(4, 0).Cell(8, 8).Cell(0, 8).Numbers({0, 0, 0});

    EXPECT_FALSE(PlaceNextBalls(state, hooks, random));

    // The sweep comes before the ball's own drawing, so the board is first drawn with the row
    // already gone. The seventh call is the second ball's drawing.
    const std::vector<std::string> firstDrop{"InvalidateScoreViews", "PlayCue pickup.wav", "ShowRemovalEffect +2",
                                             "DrawBoardNow",         "PlayCue Next.wav",   "Pause 50",
                                             "DrawBoardNow"};
    // This must end the test on failure: the range below would otherwise run past the end of a
    // shorter list.
    ASSERT_GE(hooks.calls.size(), firstDrop.size());
    EXPECT_EQ(std::vector<std::string>(hooks.calls.begin(), hooks.calls.begin() + 7), firstDrop);
    // Five balls pay 10 in the sweep; the remaining point is added by the call outside that sweep.
    EXPECT_EQ(state.Score, 11);
    // All five of colour 1 are gone and the two later balls stand. The removal clears the pending
    // flag midway, yet that does not stop the drop already under way.
    EXPECT_EQ(BallCount(state), 2);
}

struct FillCase {
    const char* name;
    std::vector<std::pair<int, int>> emptyCells;
    // Counts the ball that fills the board as well, so one empty cell gives 1.
    int dropsBeforeFull;
};


class FillingTheLastCell : public ::testing::TestWithParam<FillCase> {};

// Random attempts repeat until they hit the last empty cell; then the drop stops and no preview is rolled.
TEST_P(FillingTheLastCell, EndsTheDropWithoutANewPreview)
{
    const FillCase& c = GetParam();
    GameState state;
    testing::SetBoard(state, FullBoardWithout({}));
    // The cells are emptied here because FullBoardWithout takes an initializer list, which a
    // vector cannot be turned into.
    for (const auto& [col, row] : c.emptyCells) {
        state.Board[CellIndex(col, row)] = EmptyCell;
    }
    state.SpawnPending = 1;
    state.NextBalls = {1, 2, 3};
    state.HighScoreTable[0].score = 100000;
    RecordingHooks hooks(state);
    ScriptedRandom random;
    // For the hole 6,2 the hit is scripted as 15,20, which wraps back to 6,2. Cells 0,1 and 8,8
    // are filled in all three cases, so they always miss.
    for (const auto& [col, row] : c.emptyCells) {
        random.Cell(0, 1).Cell(8, 8).Cell(col + 9, row + 18);  // two misses, then a hit (reduced modulo 9)
    }

    EXPECT_TRUE(PlaceNextBalls(state, hooks, random));

    EXPECT_TRUE(BoardFull(state));
    EXPECT_EQ(random.Remaining(), 0u);
    // Only a ball that lands is drawn; the misses leave no call.
    EXPECT_EQ(hooks.CallsStartingWith("DrawBoardNow").size(), static_cast<std::size_t>(c.dropsBeforeFull));
    EXPECT_TRUE(hooks.CallsStartingWith("DrawPreviewNow").empty());
    EXPECT_EQ(state.NextBalls, (std::array<CellCode, 3>{1, 2, 3}));
}

// The third case is the edge: all three balls land, yet the full board still prevents a new
// preview.
INSTANTIATE_TEST_SUITE_P(BallPlacement, FillingTheLastCell,
                         ::testing::Values(FillCase{"ByTheFirstBall", {{6, 2}}, 1},
                                           FillCase{"ByTheSecondBall", {{6, 2}, {0, 7}}, 2},
                                           FillCase{"ByTheThirdBall", {{6, 2}, {0, 7}, {4, 4}}, 3}),
                         testing::CaseName());

}  // namespace
}  // namespace quinzola
