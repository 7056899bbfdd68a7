// Many whole games with random legal moves, checking the rules' invariants after every turn.
#include <gtest/gtest.h>

#include <random>

#include "ball_placement.h"
#include "board_text.h"
#include "null_hooks.h"
#include "path_search.h"
#include "turn_controller.h"

namespace quinzola {
namespace {

// Counts what the invariants need and does nothing else.
class CountingHooks : public testing::NullHooks {
public:
    void ShowRemovalEffect(const RemovalMarks& marks, const char*) override
    {
        // Marks are 0 or 1 per cell, so their sum is the number of balls taken away.
        for (const std::uint8_t mark : marks) {
            removed += mark;
        }
    }
    // Counts balls, because a drop paints the board once for each ball it places.
    void DrawBoardNow() override { ++dropped; }
    void RecordFinishedGame() override { ++recorded; }

    int removed = 0;
    int dropped = 0;
    int recorded = 0;
};

// Global because SoakClock takes no arguments and is passed by address, so it has no other way to
// receive the seed.
std::int64_t soakSeed = 0;
std::int64_t SoakClock() { return soakSeed; }

// Aims at the middle of a 32-pixel cell: with the board at x 252, column 3 gives 252 + 96 + 16 =
// 364.
void Click(GameState& state, GameHooks& hooks, RandomSource& random, int column, int row)
{
    HandleBoardClick(state, hooks, random, static_cast<std::uint16_t>(state.BoardOrigin.BoardX + 32 * column + 16),
                     static_cast<std::uint16_t>(state.BoardOrigin.BoardY + 32 * row + 16));
}

TEST(Soak, RandomGamesKeepTheInvariants)
{
    // The clock reads the loop variable itself, so one seed fixes both the drops and the player's
    // choices.
    for (soakSeed = 1; soakSeed <= 300; ++soakSeed) {
        SCOPED_TRACE(::testing::Message() << "seed " << soakSeed);
        GameState state;
        state.BoardOrigin = BoardOriginFor(792, 546);
        state.HighScoreTable[0].score = 1000;
        CountingHooks hooks;
        ClockSeededRandom random(&SoakClock);
        std::mt19937 player(static_cast<std::uint32_t>(soakSeed));
        StartNewGame(state, hooks, random);
        ASSERT_EQ(testing::BallCount(state), 5);

        int turns = 0;
        while (state.GameOver == 0) {
            ASSERT_LT(++turns, 500) << "a game must end";
            int from = 0;
            int to = 0;
            // FindPath writes marks and route into the state it gets, so legality is tried on a
            // copy.
            GameState probe = state;
            do {
                // A board index is column * 9 + row: 57 is column 6, row 3.
                from = static_cast<int>(player() % CellCount);
                to = static_cast<int>(player() % CellCount);
            } while (state.Board[from] == EmptyCell || state.Board[to] != EmptyCell ||
                     !FindPath(probe, static_cast<std::int8_t>(from / 9), static_cast<std::int8_t>(from % 9),
                               static_cast<std::int8_t>(to / 9), static_cast<std::int8_t>(to % 9)));

            const int ballsBefore = testing::BallCount(state);
            const std::int32_t scoreBefore = state.Score;
            // Reset here so that the opening balls and earlier turns stay out of this turn's
            // balance.
            hooks.removed = hooks.dropped = 0;
            Click(state, hooks, random, from / 9, from % 9);
            Click(state, hooks, random, to / 9, to % 9);

            // From 20 balls, a plain turn gives 20 + 3 - 0 = 23, and a move that completes five
            // gives 20 + 0 - 5 = 15.
            ASSERT_EQ(testing::BallCount(state), ballsBefore + hooks.dropped - hooks.removed);
            ASSERT_GE(state.Score, scoreBefore);
            ASSERT_EQ(state.GameOver == 1, BoardFull(state));
            ASSERT_EQ(state.SpawnPending, 1);
            ASSERT_EQ(state.Selection.column, -1);
        }
        EXPECT_EQ(hooks.recorded, 1);
    }
}

}  // namespace
}  // namespace quinzola
