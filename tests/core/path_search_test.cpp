// Routes of the ball search: the documented examples, refusals, and properties over random boards.
#include <gtest/gtest.h>

#include <queue>
#include <random>
#include <vector>

#include "path_search.h"
#include "case_names.h"

namespace quinzola {
namespace {

// Pins down FindPath from three sides: fixed routes compared code by code, boards on which it must
// refuse, and random boards judged by a separate breadth-first search. A search reports through
// the GameState it is given: direction codes in PathBuffer, the deepest recorded index in MaxDepth
// and touched cells in Visited. Old codes stay in PathBuffer between searches, so a reader needs a
// known length or the target cell to tell where a route ends.
struct Cell {
    int column, row;
};

// Code 0 is a ball like any other, so the board is filled with EmptyCell first and a zeroed board
// would not do as an empty one.
GameState BoardWithBalls(std::initializer_list<Cell> balls)
{
    GameState state;
    state.Board.fill(EmptyCell);
    for (const Cell& ball : balls) {
        state.Board[CellIndex(ball.column, ball.row)] = 0;
    }
    return state;
}

// The caller supplies the length because PathBuffer does not mark its own end; steps must not
// exceed the buffer's size.
std::vector<int> Route(const GameState& state, int steps)
{
    return std::vector<int>(state.PathBuffer.begin(), state.PathBuffer.begin() + steps);
}

// Builds staircase routes: Alternating(1, 2, 16) is right, down, right, down and so on, eight of
// each, which leads from (0,0) to (8,8).
std::vector<int> Alternating(int first, int second, int steps)
{
    std::vector<int> codes;
    for (int i = 0; i < steps; ++i) {
        codes.push_back(i % 2 == 0 ? first : second);
    }
    return codes;
}

// The codes in route are 0 up, 1 right, 2 down and 3 left. maxDepth is an index, not a length: the
// four steps of StraightUp occupy 0..3 and give 3.
struct RouteCase {
    const char* name;
    std::vector<Cell> balls;  // the first is the moving ball
    Cell target;
    std::vector<int> route;
    int maxDepth;
};


class RouteExamples : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteExamples, FindsTheDocumentedRoute)
{
    const RouteCase& c = GetParam();
    GameState state;
    state.Board.fill(EmptyCell);
    for (const Cell& ball : c.balls) {
        state.Board[CellIndex(ball.column, ball.row)] = 3;
    }
    const Cell start = c.balls.front();
    ASSERT_TRUE(FindPath(state, start.column, start.row, c.target.column, c.target.row));
    // Compares just the expected length, since entries after it may belong to dead branches or
    // earlier searches.
    EXPECT_EQ(Route(state, static_cast<int>(c.route.size())), c.route);
    EXPECT_EQ(state.MaxDepth, c.maxDepth);
}

INSTANTIATE_TEST_SUITE_P(
    PathSearch, RouteExamples,
    ::testing::Values(
        RouteCase{"Diagonal", {{0, 0}}, {2, 2}, {1, 2, 1, 2}, 3},
        RouteCase{"CornerToCorner", {{0, 0}}, {8, 8}, Alternating(1, 2, 16), 15},
        RouteCase{"BackToCorner", {{8, 8}}, {0, 0}, Alternating(0, 3, 16), 15},
        RouteCase{"StraightUp", {{4, 4}}, {4, 0}, {0, 0, 0, 0}, 3},
        // Dead branches of limits 6..9 mark cells the 8-step route needs: the 10-step one wins.
        RouteCase{"NotShortest", {{0, 2}, {3, 0}, {4, 1}}, {4, 0}, {1, 1, 0, 1, 2, 1, 1, 0, 0, 3}, 9},
        // A dead branch records a step one deeper than the route's last index.
        RouteCase{"MaxDepthPastRoute", {{4, 6}, {5, 6}, {6, 5}}, {6, 6}, {2, 1, 1, 0}, 4}),
    testing::CaseName());

TEST(PathSearch, RefusesWhatCannotBeReached)
{
    struct Refusal {
        Cell from, to;
    };
    // (4,4) moving; (2,2) holds a ball; (8,8) is walled in by (7,8) and (8,7).
    GameState state = BoardWithBalls({{4, 4}, {2, 2}, {7, 8}, {8, 7}});
    // In order: an occupied target, an enclosed one, a column and a row off the board, then two
    // starts off the board. Coordinates must be refused before they are used as an index.
    for (const Refusal& r : {Refusal{{4, 4}, {2, 2}}, Refusal{{4, 4}, {8, 8}}, Refusal{{4, 4}, {9, 0}},
                             Refusal{{4, 4}, {0, -1}}, Refusal{{-1, 4}, {0, 0}}, Refusal{{4, 9}, {0, 0}}}) {
        SCOPED_TRACE(::testing::Message() << r.from.column << "," << r.from.row << " -> " << r.to.column << ","
                                          << r.to.row);
        EXPECT_FALSE(FindPath(state, r.from.column, r.from.row, r.to.column, r.to.row));
    }
}

// An unlimited search settles first whether the target can be reached at all; the depth-limited
// attempts that shape the route follow only when it succeeds.
TEST(PathSearch, EnclosedTargetFailsAfterTheUnlimitedAttemptAlone)
{
    GameState state = BoardWithBalls({{0, 0}, {7, 8}, {8, 7}});
    ASSERT_FALSE(FindPath(state, 0, 0, 8, 8));
    // No limited attempt cleared the marks: the whole open area is still marked.
    EXPECT_EQ(state.Visited[CellIndex(0, 0)], 1);
    // The far corner (8,0) is marked too, so the search spread over the open cells before giving
    // up, while the enclosed (8,8) was not entered.
    EXPECT_EQ(state.Visited[CellIndex(8, 0)], 1);
    EXPECT_EQ(state.Visited[CellIndex(8, 8)], 0);
}

TEST(PathSearch, StartEqualToTargetRecordsNothing)
{
    GameState state = BoardWithBalls({{3, 3}});
    // 7 is not a direction code, so a step written by mistake would show in entry 0.
    state.PathBuffer.fill(7);
    // Succeeds although the cell holds a ball: equality with the start counts before the test for
    // an empty target.
    ASSERT_TRUE(FindPath(state, 3, 3, 3, 3));
    EXPECT_EQ(state.MaxDepth, 0);
    EXPECT_EQ(state.PathBuffer[0], 7);
}

TEST(PathSearch, ClearSearchMarksLeavesPathBuffer)
{
    GameState state = BoardWithBalls({});
    state.Visited.fill(1);
    state.MaxDepth = 12;
    state.PathBuffer.fill(2);
    ClearSearchMarks(state);
    EXPECT_EQ(state.MaxDepth, 0);
    EXPECT_EQ(state.Visited, decltype(state.Visited){});
    EXPECT_EQ(state.PathBuffer[40], 2);
}

// Serves as an independent answer for the random boards. The ball on the start does not block it,
// because only neighbours are tested for emptiness.
bool ReachableByBreadthFirst(const GameState& state, Cell from, Cell to)
{
    if (from.column == to.column && from.row == to.row) {
        return true;
    }
    std::array<bool, CellCount> seen{};
    std::queue<Cell> open;
    open.push(from);
    seen[CellIndex(from.column, from.row)] = true;
    while (!open.empty()) {
        const Cell cell = open.front();
        open.pop();
        for (const StepOffset step : DirectionSteps) {
            const Cell next{cell.column + step.column, cell.row + step.row};
            // OnBoard has to come first: the short circuit keeps coordinates such as (-1,0) from
            // being turned into an index.
            if (!OnBoard(next.column, next.row) || seen[CellIndex(next.column, next.row)] ||
                state.Board[CellIndex(next.column, next.row)] != EmptyCell) {
                continue;
            }
            if (next.column == to.column && next.row == to.row) {
                return true;
            }
            // Marking on entry to the queue, not on leaving it, keeps a cell from being queued
            // twice.
            seen[CellIndex(next.column, next.row)] = true;
            open.push(next);
        }
    }
    return false;
}

// What the walk relies on, for every board: the answer is reachability, and reading PathBuffer up to
// MaxDepth through empty cells lands on the target without revisiting a cell.
TEST(PathSearch, RoutesOnRandomBoardsAreValidWalks)
{
    // The fixed seed makes a trial number enough to reproduce a failing board. Adding, removing or
    // reordering draws changes the boards of later trials.
    std::mt19937 rng(20261216);
    for (int trial = 0; trial < 3000; ++trial) {
        GameState state;
        // A fill of 0..59 percent per board gives both open boards and ones with many unreachable
        // targets.
        const int fill = static_cast<int>(rng() % 60);
        for (CellCode& cell : state.Board) {
            cell = static_cast<int>(rng() % 100) < fill ? 1 : EmptyCell;
        }
        const Cell from{static_cast<int>(rng() % 9), static_cast<int>(rng() % 9)};
        const Cell to{static_cast<int>(rng() % 9), static_cast<int>(rng() % 9)};
        state.Board[CellIndex(from.column, from.row)] = 2;
        state.PathBuffer.fill(static_cast<std::uint8_t>(rng() % 4));  // leftovers of earlier searches
        // With equal cells this is false, since the start's own ball occupies the target;
        // targetIsStart covers that case in the comparison below.
        const bool expected =
            state.Board[CellIndex(to.column, to.row)] == EmptyCell && ReachableByBreadthFirst(state, from, to);
        const bool targetIsStart = from.column == to.column && from.row == to.row;

        SCOPED_TRACE(::testing::Message() << "trial " << trial);
        ASSERT_EQ(FindPath(state, from.column, from.row, to.column, to.row), expected || targetIsStart);
        if (!expected || targetIsStart) {
            continue;
        }
        Cell at = from;
        std::array<bool, CellCount> entered{};
        int steps = 0;
        // Stops at the target even if MaxDepth lies further on; codes after it are not part of the
        // route.
        for (int i = 0; i <= state.MaxDepth && !(at.column == to.column && at.row == to.row); ++i, ++steps) {
            const StepOffset step = DirectionSteps[state.PathBuffer[i]];
            at = {at.column + step.column, at.row + step.row};
            ASSERT_TRUE(OnBoard(at.column, at.row));
            ASSERT_EQ(state.Board[CellIndex(at.column, at.row)], EmptyCell);
            // The start is not marked in entered, but stepping back onto it already fails above
            // because its ball is still on the board.
            ASSERT_FALSE(entered[CellIndex(at.column, at.row)]);
            entered[CellIndex(at.column, at.row)] = true;
        }
        ASSERT_TRUE(at.column == to.column && at.row == to.row);
        const int manhattan = std::abs(from.column - to.column) + std::abs(from.row - to.row);
        // A step changes column + row by one, so detours come in pairs: from (0,2) to (4,0) the
        // distance is 6 and a 10-step route is 4 longer.
        EXPECT_EQ((steps - manhattan) % 2, 0);
        EXPECT_LE(steps - 1, state.MaxDepth);
    }
}

}  // namespace
}  // namespace quinzola
