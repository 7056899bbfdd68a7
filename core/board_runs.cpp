/*
 * Scans the board cell by cell and, for each ball, looks along four directions for a run that
 * starts there. A cell whose predecessor has the same colour is passed over, so a run is reported
 * once per direction. Runs that are long enough are kept only if a neighbouring end cell is empty.
 * The state is only read.
 */
#include "board_runs.h"

#include <array>
#include <utility>

namespace quinzola {

namespace {

// Four of the eight directions are enough, since the opposite ones would find the same runs from
// their last cell.
constexpr std::array<StepOffset, 4> RunSteps{{{1, 0}, {0, 1}, {1, 1}, {1, -1}}};

CellCode At(const GameState& state, int column, int row)
{
    return OnBoard(column, row) ? state.Board[CellIndex(column, row)] : EmptyCell;
}

}  // namespace

std::vector<BuildingRun> BuildingRuns(const GameState& state)
{
    std::vector<BuildingRun> runs;
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            const CellCode colour = state.Board[CellIndex(column, row)];
            // Also skips EmptyCell, which is 255.
            if (colour >= BallColorCount) {
                continue;
            }
            for (const StepOffset step : RunSteps) {
                const int beforeColumn = column - step.column;
                const int beforeRow = row - step.row;
                if (OnBoard(beforeColumn, beforeRow) && At(state, beforeColumn, beforeRow) == colour) {
                    continue;  // told from its own first cell
                }
                int length = 1;
                while (OnBoard(column + length * step.column, row + length * step.row) &&
                       At(state, column + length * step.column, row + length * step.row) == colour) {
                    ++length;
                }
                if (length < BuildingRunLength) {
                    continue;
                }
                BuildingRun run{colour, {static_cast<std::int8_t>(column), static_cast<std::int8_t>(row)}, step, length, {}};
                const int afterColumn = column + length * step.column;
                const int afterRow = row + length * step.row;
                // Three balls across from column 0 have ends at columns -1 and 3; only column 3
                // can count. The OnBoard test is needed because At answers EmptyCell off the board
                // too.
                for (const auto& [endColumn, endRow] : {std::pair{beforeColumn, beforeRow}, std::pair{afterColumn, afterRow}}) {
                    if (OnBoard(endColumn, endRow) && At(state, endColumn, endRow) == EmptyCell) {
                        run.openEnds.push_back({static_cast<std::int8_t>(endColumn), static_cast<std::int8_t>(endRow)});
                    }
                }
                if (!run.openEnds.empty()) {
                    runs.push_back(std::move(run));
                }
            }
        }
    }
    return runs;
}

}  // namespace quinzola
