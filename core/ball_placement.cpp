// Putting balls on the board and starting a new game.
#include "ball_placement.h"

#include "line_sweep.h"
#include "turn_events.h"

namespace quinzola {

namespace {

// With draws that are not negative the remainder is 0 to 6, so a drawn colour never equals
// EmptyCell (255).
CellCode RandomColor(RandomSource& random) { return static_cast<CellCode>(random.Next() % BallColorCount); }
int RandomLine(RandomSource& random) { return random.Next() % BoardSize; }

}  // namespace

bool BoardFull(const GameState& state)
{
    for (const CellCode cell : state.Board) {
        if (cell == EmptyCell) {
            return false;
        }
    }
    return true;
}

void RollNextBalls(GameState& state, GameHooks& hooks, RandomSource& random)
{
    for (CellCode& next : state.NextBalls) {
        next = RandomColor(random);
    }
    hooks.DrawPreviewNow();
}

// Sweeps first; if SpawnPending is 0, then or before, the call only sets it again and places
// nothing.
bool PlaceOpeningBalls(GameState& state, GameHooks& hooks, RandomSource& random, std::int8_t count)
{
    SweepLines(state, hooks);
    if (state.SpawnPending == 0) {
        state.SpawnPending = 1;
        return false;
    }
    for (int placed = 0; placed < count;) {
        // All three draws happen on every attempt, also for an occupied cell.
        const int column = RandomLine(random);
        // Column and row are drawn in separate statements to fix their order; as arguments of one
        // call it would be unspecified.
        const int row = RandomLine(random);
        const CellCode color = RandomColor(random);
        CellCode& cell = state.Board[CellIndex(column, row)];
        if (cell == EmptyCell) {
            cell = color;
            ++placed;
        }
        // Tested after every attempt, because on a full board the loop would never find another
        // empty cell.
        if (BoardFull(state)) {
            return true;
        }
    }
    return false;
}

bool PlaceNextBalls(GameState& state, GameHooks& hooks, RandomSource& random)
{
    // A move that removed a line drops nothing; the preview waits for the next move.
    if (state.SpawnPending == 0) {
        state.SpawnPending = 1;
        return false;
    }
    for (const CellCode next : state.NextBalls) {
        bool placed = false;
        while (!placed) {
            const int column = RandomLine(random);
            const int row = RandomLine(random);
            CellCode& cell = state.Board[CellIndex(column, row)];
            if (cell == EmptyCell) {
                cell = next;
                placed = true;
                // Each ball is swept as it lands, so the full-board test below sees the board
                // after any removal.
                SweepLines(state, hooks);
                hooks.DrawBoardNow();
                hooks.PlayCue(CueFile(TurnEvent::BallDropped));
                hooks.Pause(50);
            }
            if (BoardFull(state)) {
                // Leaves before the roll: the preview keeps its old colours and the remaining
                // balls are not placed.
                return true;
            }
        }
    }
    RollNextBalls(state, hooks, random);
    return false;
}

void StartNewGame(GameState& state, GameHooks& hooks, RandomSource& random)
{
    // The table must be loaded before the opening balls are placed: their sweep compares the score
    // with its first entry even on an empty board.
    hooks.LoadHighScores();
    random.SeedFromClock();
    state.Board.fill(EmptyCell);
    state.TableRecordReached = 0;
    state.AverageReached = 0;
    state.PersonalRecordReached = 0;
    state.Score = 0;
    // Must be 1 here, or the placement below would skip its turn and the game would open without
    // balls.
    state.SpawnPending = 1;
    state.Selection = CellPos{};
    PlaceOpeningBalls(state, hooks, random, OpeningBallCount);
    RollNextBalls(state, hooks, random);
    hooks.RepaintAll();
}

}  // namespace quinzola
