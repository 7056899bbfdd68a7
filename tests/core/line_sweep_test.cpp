// The scoring rule: which runs are removed, what they pay, and the feedback and milestones that follow.
#include <gtest/gtest.h>

#include "board_text.h"
#include "case_names.h"
#include "line_sweep.h"
#include "recording_hooks.h"

namespace quinzola {
namespace {

using testing::BoardText;
using testing::RecordingHooks;
using testing::StateWithBoard;

// One board before and after a single sweep, with the points it adds and the text shown over the
// removed balls.
struct SweepCase {
    const char* name;
    const char* board;
    const char* after;
    int gain;
    const char* label;
};


class SweepRuns : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepRuns, RemovesTheUnionOfRunsAndPaysOnce)
{
    const SweepCase& c = GetParam();
    GameState state = StateWithBoard(c.board);
    // A score other than zero shows that the gain is added to it and does not replace it.
    state.Score = 100;
    state.SpawnPending = 1;
    state.HighScoreTable[0].score = 100000;  // keep milestone cues out of the way
    RecordingHooks hooks(state);

    SweepLines(state, hooks);

    EXPECT_EQ(BoardText(state), BoardText(StateWithBoard(c.after)));
    EXPECT_EQ(state.Score, 100 + c.gain);
    // The removal cancels the drop that would have followed the move.
    EXPECT_EQ(state.SpawnPending, 0);
    // One cue and one effect are expected per sweep, even when two separate runs go at once.
    const std::vector<std::string> expected{"InvalidateScoreViews", "PlayCue pickup.wav",
                                            std::string("ShowRemovalEffect ") + c.label};
    EXPECT_EQ(hooks.calls, expected);
    // The effect is drawn over a board that already shows the cells empty, with exactly those cells marked.
    ASSERT_EQ(hooks.boardsAtEffect.size(), 1u);
    EXPECT_EQ(hooks.boardsAtEffect[0], BoardText(state));
    // The state has been swept by now, so the starting board is built again to find which cells
    // changed.
    const GameState before = StateWithBoard(c.board);
    for (int i = 0; i < CellCount; ++i) {
        EXPECT_EQ(hooks.marksAtEffect[0][i], before.Board[i] != state.Board[i] ? 1 : 0) << "cell " << i;
    }
}

// The gain depends on how many different cells go, not on the number of runs. In CrossOfNine two
// runs of five share a ball: 5 + 5 - 1 = 9 cells, paying 42. TwoSeparateRuns removes ten cells and
// pays 60, not twice 10; its three balls standing in a column are too short to go. The diagonals
// touch the edges and corners, where a scan with bounds one too tight would miss them.
INSTANTIATE_TEST_SUITE_P(
    LineSweep, SweepRuns,
    ::testing::Values(
        SweepCase{"RowOfFive",
                  ".........\n.........\n.........\n..00000..\n.........\n.........\n.........\n.........\n.........",
                  ".........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........",
                  10, "+2"},
        SweepCase{"RowOfSixWithNeighbours",
                  ".........\n.........\n.........\n1000000.1\n.........\n.........\n.........\n.........\n.........",
                  ".........\n.........\n.........\n1.......1\n.........\n.........\n.........\n.........\n.........",
                  12, "+2"},
        SweepCase{"FullRowOfNine",
                  "222222222\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........",
                  ".........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........",
                  42, "+4.7"},
        SweepCase{"CrossOfNine",
                  "....3....\n....3....\n....3....\n....3....\n333331...\n.........\n.........\n.........\n.........",
                  ".........\n.........\n.........\n.........\n.....1...\n.........\n.........\n.........\n.........",
                  42, "+4.7"},
        SweepCase{"TwoSeparateRuns",
                  "44444....\n.........\n.........\n.........\n.........\n.........\n........5\n........5\n....55555",
                  ".........\n.........\n.........\n.........\n.........\n.........\n........5\n........5\n.........",
                  60, "+6"},
        SweepCase{"DownRightDiagonalAtTheTopRightCorner",
                  "....6....\n.....6...\n......6..\n.......6.\n........6\n.........\n.........\n.........\n.........",
                  ".........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........",
                  10, "+2"},
        SweepCase{"UpRightDiagonalAtTheLeftEdge",
                  "....1....\n...1.....\n..1......\n.1.......\n1........\n.........\n.........\n.........\n.........",
                  ".........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........",
                  10, "+2"},
        SweepCase{"UpRightDiagonalAtTheBottomRightCorner",
                  ".........\n.........\n.........\n.........\n........5\n.......5.\n......5..\n.....5...\n....5....",
                  ".........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........",
                  10, "+2"}),
    testing::CaseName());

TEST(LineSweep, NothingShortOfFiveIsRemoved)
{
    // Four in a row, five of mixed colours, and empty cells in a row.
    const char* board =
        "0000.....\n12121....\n.........\n.........\n.........\n.........\n.........\n.........\n.........";
    GameState state = StateWithBoard(board);
    state.Score = 7;
    state.SpawnPending = 1;
    // With a top of 0, the score of 7 would reach the table milestone and sound a cue.
    state.HighScoreTable[0].score = 100000;
    RecordingHooks hooks(state);

    SweepLines(state, hooks);

    EXPECT_EQ(BoardText(state), BoardText(StateWithBoard(board)));
    EXPECT_EQ(state.Score, 7);
    // Without a removal the flag is left alone, so the drop after this move goes ahead.
    EXPECT_EQ(state.SpawnPending, 1);
    EXPECT_TRUE(hooks.calls.empty());
}

// The gains in the table follow 10 + 2 * (n - 5)^2: for 9 balls 10 + 2 * 16 = 42. The label is the
// gain per ball to two significant digits: 42 / 9 = 4.67 gives +4.7, 138 / 13 = 10.6 gives +11,
// and 60 / 10 gives +6 without a trailing zero.
TEST(LineSweep, GainAndLabelTable)
{
    struct Row {
        int n;
        std::int32_t gain;
        const char* label;
    };
    for (const Row& row : {Row{5, 10, "+2"}, Row{6, 12, "+2"}, Row{7, 18, "+2.6"}, Row{8, 28, "+3.5"},
                           Row{9, 42, "+4.7"}, Row{10, 60, "+6"}, Row{11, 82, "+7.5"}, Row{12, 108, "+9"},
                           Row{13, 138, "+11"}, Row{17, 298, "+18"}}) {
        char label[GainLabelSize];
        FormatGainLabel(GainFor(row.n), row.n, label);
        EXPECT_EQ(GainFor(row.n), row.gain) << "n " << row.n;
        // Compares the characters; EXPECT_EQ on two char arrays would compare their addresses.
        EXPECT_STREQ(label, row.label) << "n " << row.n;
    }
}

// A score set against its three references: the average (points over played), the personal record
// and the top of the table. The field types matter, because the record is compared unsigned and
// the table top signed.
struct MilestoneCase {
    const char* name;
    std::uint32_t points;
    std::int32_t played;
    std::uint32_t personalRecord;
    std::int32_t tableTop;
    std::int32_t score;
    std::vector<std::string> cues;
};


class Milestones : public ::testing::TestWithParam<MilestoneCase> {};

// Swept on an empty board, so only the milestone checks speak.
TEST_P(Milestones, FireInOrderWhenTheirReferenceIsReached)
{
    const MilestoneCase& c = GetParam();
    GameState state;
    state.Board.fill(EmptyCell);
    state.ProfileStats.Points = c.points;
    state.ProfileStats.Played = c.played;
    state.ProfileStats.PersonalRecord = c.personalRecord;
    state.HighScoreTable[0].score = c.tableTop;
    state.Score = c.score;
    RecordingHooks hooks(state);

    SweepLines(state, hooks);
    EXPECT_EQ(hooks.calls, c.cues);

    // Only the recorded calls are forgotten. The state keeps its reached flags, so the same score
    // must stay silent in the second sweep.
    hooks.Clear();
    SweepLines(state, hooks);
    EXPECT_TRUE(hooks.calls.empty()) << "each milestone sounds once per game";
}

// Defined above the cases and the last test, which build their expected lists from them.
const std::string Avg = "PlayCue avgbreak.wav";
const std::string Tada = "PlayCue tada.wav";
const std::string Table = "PlayCue RecordBroken.wav";

// Reaching a reference is enough; it need not be passed. The average is cut to a whole number: 95
// / 10 gives 9, so 9 sounds the cue and 8 does not. With no game played, the average and the
// personal record are skipped, even for a score of 400 against a record of 0, but the table top
// still counts. A top of -5 is reached by 0 only because that comparison is signed.
INSTANTIATE_TEST_SUITE_P(
    LineSweep, Milestones,
    ::testing::Values(
        MilestoneCase{"OnlyGameScoredZero", 0, 1, 0, 500, 0, {Avg, Tada}},
        MilestoneCase{"NoGamePlayedYet", 0, 0, 0, 500, 400, {}},
        MilestoneCase{"AverageReachedExactly", 95, 10, 1000, 500, 9, {Avg}},
        MilestoneCase{"BelowAverage", 95, 10, 1000, 500, 8, {}},
        MilestoneCase{"PersonalRecordReachedExactly", 10000, 10, 300, 500, 300, {Tada}},
        MilestoneCase{"TableTopReachedExactly", 10000, 10, 3000, 500, 500, {Table}},
        MilestoneCase{"TableTopNeedsNoPlayedGame", 0, 0, 0, 0, 0, {Table}},
        MilestoneCase{"NegativeTableTop", 1000, 10, 3000, -5, 0, {Table}},
        MilestoneCase{"AllThree", 100, 10, 20, 30, 30, {Avg, Tada, Table}},
        // Above 2^31 the record compares unsigned, so a normal score never reaches it.
        MilestoneCase{"HugeUnsignedRecord", 1000, 10, 0x80000000u, 100000, 5000, {Avg}}),
    testing::CaseName());

TEST(LineSweep, MilestoneCuesFollowTheRemovalEffect)
{
    GameState state = StateWithBoard(
        ".........\n.........\n.........\n..00000..\n.........\n.........\n.........\n.........\n.........");
    state.Score = 0;
    // The score starts at 0 and the row pays 10, so the top of 10 is reached only if the gain is
    // added before the milestones are checked.
    state.HighScoreTable[0].score = 10;
    RecordingHooks hooks(state);

    SweepLines(state, hooks);

    // The table cue stands alone at the end: no game has been played, so the two personal
    // milestones stay silent.
    const std::vector<std::string> expected{"InvalidateScoreViews", "PlayCue pickup.wav", "ShowRemovalEffect +2",
                                            Table};
    EXPECT_EQ(hooks.calls, expected);
    EXPECT_EQ(state.TableRecordReached, 1);
}

}  // namespace
}  // namespace quinzola
