// Costs of the core's hot paths: the route search, the sweep, and a whole turn with silent hooks.
#include <benchmark/benchmark.h>

#include "ball_placement.h"
#include "line_sweep.h"
#include "null_hooks.h"
#include "path_search.h"
#include "turn_controller.h"

namespace quinzola {
namespace {

using SilentHooks = testing::NullHooks;

GameState EmptyBoard()
{
    GameState state;
    state.Board.fill(EmptyCell);
    return state;
}

// Walls on rows 1, 3, 5, 7 with one gap at alternating ends: the only route from (0,0) to (0,8)
// snakes through the whole board, so the deepening loop runs some forty attempts.
GameState Serpentine()
{
    // Rows 1 and 5 get their gap at column 8, rows 3 and 7 at column 0. In steps to a side
    // neighbour the route crosses rows 0, 2, 4 and 6 (4 × 8) and goes down 8 rows: 40 steps,
    // though the target is only 8 rows away.
    GameState state = EmptyBoard();
    for (int row = 1; row < BoardSize; row += 2) {
        const int gap = (row / 2) % 2 == 0 ? 8 : 0;
        for (int column = 0; column < BoardSize; ++column) {
            if (column != gap) {
                state.Board[CellIndex(column, row)] = 1;
            }
        }
    }
    return state;
}

void BM_FindPathEmptyCornerToCorner(benchmark::State& run)
{
    GameState state = EmptyBoard();
    state.Board[0] = 2;
    for (auto _ : run) {
        // DoNotOptimize keeps the compiler from dropping a search whose result nobody reads.
        benchmark::DoNotOptimize(FindPath(state, 0, 0, 8, 8));
    }
}
BENCHMARK(BM_FindPathEmptyCornerToCorner);

void BM_FindPathSerpentine(benchmark::State& run)
{
    GameState state = Serpentine();
    state.Board[0] = 2;
    for (auto _ : run) {
        benchmark::DoNotOptimize(FindPath(state, 0, 0, 0, 8));
    }
}
BENCHMARK(BM_FindPathSerpentine);

void BM_FindPathUnreachable(benchmark::State& run)
{
    GameState state = EmptyBoard();
    state.Board[CellIndex(0, 0)] = 2;
    // These two balls close off the corner (8,8) from its side neighbours. The rest of the board
    // stays open, so the search has plenty of room to try before it gives up.
    state.Board[CellIndex(7, 8)] = 1;
    state.Board[CellIndex(8, 7)] = 1;
    for (auto _ : run) {
        benchmark::DoNotOptimize(FindPath(state, 0, 0, 8, 8));
    }
}
BENCHMARK(BM_FindPathUnreachable);

void BM_SweepLinesFullBoardNoRun(benchmark::State& run)
{
    SilentHooks hooks;
    GameState state;
    for (int c = 0; c < BoardSize; ++c) {
        for (int r = 0; r < BoardSize; ++r) {
            // Neighbouring cells differ by 1 along a row, 3 along a column, and 4 or 2 on the
            // diagonals, never by a multiple of 7. No two adjacent cells match, so there is no
            // line to remove and one filling serves every pass.
            state.Board[CellIndex(c, r)] = static_cast<CellCode>((c + 3 * r) % 7);
        }
    }
    state.AverageReached = state.PersonalRecordReached = state.TableRecordReached = 1;
    for (auto _ : run) {
        SweepLines(state, hooks);
    }
}
BENCHMARK(BM_SweepLinesFullBoardNoRun);

void BM_SweepLinesFullBoardOneColour(benchmark::State& run)
{
    SilentHooks hooks;
    GameState state;
    for (auto _ : run) {
        // Refilled on each pass, since the sweep takes balls off the board. The fill is timed too,
        // and the rest of the state carries over between passes.
        state.Board.fill(4);
        SweepLines(state, hooks);
    }
}
BENCHMARK(BM_SweepLinesFullBoardOneColour);

// A constant time gives the same seed, and so comparable turns, from one run of the bench to the
// next.
std::int64_t FixedClock() { return 42; }

// Select, walk across the board, sweep and drop three balls.
void BM_WholeTurn(benchmark::State& run)
{
    SilentHooks hooks;
    ClockSeededRandom random(&FixedClock);
    GameState start = EmptyBoard();
    start.BoardOrigin = BoardOriginFor(792, 546);
    start.SpawnPending = 1;
    start.Board[CellIndex(0, 0)] = 3;
    random.SeedFromClock();
    // Cells are 32 pixels wide and the extra 1 lands the click just inside: column 8 gives BoardX
    // + 257.
    const auto x = [&](int column) { return static_cast<std::uint16_t>(start.BoardOrigin.BoardX + 32 * column + 1); };
    const auto y = [&](int row) { return static_cast<std::uint16_t>(start.BoardOrigin.BoardY + 32 * row + 1); };
    for (auto _ : run) {
        // Each pass plays on a fresh copy, so it begins with the single ball at (0,0); the copy is
        // part of the measured time.
        GameState state = start;
        HandleBoardClick(state, hooks, random, x(0), y(0));
        HandleBoardClick(state, hooks, random, x(8), y(8));
        benchmark::DoNotOptimize(state.Board);
    }
}
BENCHMARK(BM_WholeTurn);

}  // namespace
}  // namespace quinzola
