// The route search for a moving ball.
#include "path_search.h"

#include <cmath>
#include <cstdlib>

namespace quinzola {

namespace {

// A route that enters none of the 81 cells twice has at most 80 steps.
constexpr int MaxLimit = 80;

struct Candidate {
    float distance;
    Direction direction;
};

bool InRange(int value) { return value >= 0 && value < BoardSize; }

}  // namespace

// PathBuffer is not cleared; a new search overwrites its entries from depth 0.
void ClearSearchMarks(GameState& state)
{
    state.Visited.fill(0);
    state.MaxDepth = 0;
}

// Depth-first search that tries the neighbour nearest the target first. Marks stay set on the way
// back, so one search enters a cell at most once and the depth stays within PathBuffer.
bool SearchStep(GameState& state, std::int8_t column, std::int8_t row, std::int8_t targetColumn,
                std::int8_t targetRow, std::int8_t depth, std::int8_t limit)
{
    if (!InRange(column) || !InRange(row) || !InRange(targetColumn) || !InRange(targetRow)) {
        return false;
    }
    if (row == targetRow && column == targetColumn) {
        return true;
    }
    state.Visited[CellIndex(column, row)] = 1;

    // From (2,2) to (4,3) the distances are up 2.83, right 1.41, down 2 and left 3.16, so the
    // order tried is right, down, up, left.
    Candidate candidates[4];
    for (int d = 0; d < 4; ++d) {
        const float dx = static_cast<float>(targetColumn - (column + DirectionSteps[d].column));
        const float dy = static_cast<float>(targetRow - (row + DirectionSteps[d].row));
        candidates[d] = {std::sqrt(dx * dx + dy * dy), static_cast<Direction>(d)};
    }
    // Three bubble passes, swapping only on strictly greater: ties keep up, right, down, left.
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < 3; ++i) {
            if (candidates[i].distance > candidates[i + 1].distance) {
                const Candidate held = candidates[i];
                candidates[i] = candidates[i + 1];
                candidates[i + 1] = held;
            }
        }
    }

    for (const Candidate& candidate : candidates) {
        const int x = column + DirectionSteps[candidate.direction].column;
        const int y = row + DirectionSteps[candidate.direction].row;
        if (!OnBoard(x, y)) {
            continue;
        }
        // The start cell's own ball is never tested, but an occupied target cannot be entered.
        if (state.Board[CellIndex(x, y)] != EmptyCell || state.Visited[CellIndex(x, y)] != 0) {
            continue;
        }
        // Written before the descent, so success leaves the steps in place, while a failed branch
        // is overwritten by the next try at this depth.
        state.PathBuffer[depth] = candidate.direction;
        if (depth > state.MaxDepth) {
            state.MaxDepth = depth;
        }
        // Past the limit the step stays recorded but is not entered; the walk relies on MaxDepth.
        if (limit == NoDepthLimit || depth + 1 <= limit) {
            if (SearchStep(state, static_cast<std::int8_t>(x), static_cast<std::int8_t>(y), targetColumn,
                           targetRow, static_cast<std::int8_t>(depth + 1), limit)) {
                return true;
            }
        }
    }
    return false;
}

bool FindPath(GameState& state, std::int8_t fromColumn, std::int8_t fromRow, std::int8_t toColumn,
              std::int8_t toRow)
{
    ClearSearchMarks(state);
    // The unlimited search settles whether the target can be reached at all, so a blocked one
    // costs a single search.
    if (!SearchStep(state, fromColumn, fromRow, toColumn, toRow, 0, NoDepthLimit)) {
        return false;
    }
    // No route is shorter than the column and row distances added: (2,2) to (4,3) starts at limit
    // 3. Each failure allows one step more.
    for (int limit = std::abs(fromColumn - toColumn) + std::abs(fromRow - toRow); limit <= MaxLimit; ++limit) {
        // Marks left by the previous limit would close cells to this one.
        ClearSearchMarks(state);
        if (SearchStep(state, fromColumn, fromRow, toColumn, toRow, 0, static_cast<std::int8_t>(limit))) {
            return true;
        }
    }
    return false;
}

}  // namespace quinzola
