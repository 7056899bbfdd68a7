// One left-button release: select, search, walk, sweep, drop, game over.
#include "turn_controller.h"

#include "ball_placement.h"
#include "line_sweep.h"
#include "path_search.h"
#include "turn_events.h"

#include <utility>

namespace quinzola {

namespace {

// Turns one click into a selection, a whole turn or a refusal cue. HandleBoardClick maps the pixel
// to a cell; for an empty cell with a ball selected it runs FindPath, and PlayTurn must follow
// before another search overwrites the route in PathBuffer and MaxDepth. PlayTurn then walks the
// ball, sweeps lines and drops the next balls, each step working on the board the previous one
// left.
void SelectBall(GameState& state, GameHooks& hooks, int column, int row)
{
    state.Selection = {static_cast<std::int8_t>(column), static_cast<std::int8_t>(row)};
    hooks.PlayCue(CueFile(TurnEvent::Selected));
}

// The ball moves into the empty neighbour and the selection follows it.
void StepSelectedBall(GameState& state, Direction direction)
{
    const int column = state.Selection.column;
    const int row = state.Selection.row;
    const int nextColumn = column + DirectionSteps[direction].column;
    const int nextRow = row + DirectionSteps[direction].row;
    std::swap(state.Board[CellIndex(column, row)], state.Board[CellIndex(nextColumn, nextRow)]);
    state.Selection = {static_cast<std::int8_t>(nextColumn), static_cast<std::int8_t>(nextRow)};
}

// Walks the route FindPath left in PathBuffer; it always reaches the target within MaxDepth + 1 steps.
void WalkSelectedBall(GameState& state, GameHooks& hooks, int targetColumn, int targetRow)
{
    // MaxDepth is an index, so 2 allows three steps. The route may be shorter than that, and
    // entries past its end can be left over from the search, which is why arrival is tested after
    // each step.
    for (int i = 0; i <= state.MaxDepth; ++i) {
        const std::uint8_t code = state.PathBuffer[i];
        if (code <= Left) {
            StepSelectedBall(state, static_cast<Direction>(code));
            hooks.PlayCue(CueFile(TurnEvent::Step));
        }
        if (state.Selection.column == targetColumn && state.Selection.row == targetRow) {
            return;
        }
        hooks.ShowMoveStep();
        hooks.Pause(50);
    }
}

void FinishGame(GameState& state, GameHooks& hooks)
{
    state.GameOver = 1;
    hooks.PlayCue(CueFile(TurnEvent::GameOver));
    hooks.RecordFinishedGame();
    // A score equal to the last entry does not qualify. The name is asked first because the
    // insertion takes RecordName, and the insertion precedes showing and saving so that both
    // include it.
    if (state.Score > state.HighScoreTable[HighScoreCount - 1].score) {
        hooks.AskRecordName();
        hooks.InsertHighScore(state.RecordName, state.Score);
        hooks.ShowHighScores();
        hooks.SaveHighScores();
    }
}

void PlayTurn(GameState& state, GameHooks& hooks, RandomSource& random, int targetColumn, int targetRow)
{
    WalkSelectedBall(state, hooks, targetColumn, targetRow);
    // Cleared only after the walk, which finds the moving ball through Selection.
    state.Selection = CellPos{};
    SweepLines(state, hooks);
    state.GameOver = 0;
    if (PlaceNextBalls(state, hooks, random)) {
        FinishGame(state, hooks);
    }
    state.SpawnPending = 1;
}

}  // namespace

void HandleBoardClick(GameState& state, GameHooks& hooks, RandomSource& random, std::uint16_t x, std::uint16_t y)
{
    // An offset of -1 gives line -1; plain division would give 0 and turn a click just outside the
    // board into a hit.
    const int column = LineAtOffset(x - state.BoardOrigin.BoardX);
    const int row = LineAtOffset(y - state.BoardOrigin.BoardY);

    if (OnBoard(column, row)) {
        if (state.Board[CellIndex(column, row)] != EmptyCell) {
            SelectBall(state, hooks, column, row);
        } else if (state.Selection.column != -1) {
            if (FindPath(state, state.Selection.column, state.Selection.row, static_cast<std::int8_t>(column),
                         static_cast<std::int8_t>(row))) {
                PlayTurn(state, hooks, random, column, row);
            } else {
                // Selection is not cleared here, so another target can be clicked next.
                hooks.PlayCue(CueFile(TurnEvent::NoRoute));
            }
        }
    }
    hooks.InvalidateBoard();
}

}  // namespace quinzola
