// The scoring rule: runs of five or more of one colour in any of the four directions, removed and paid together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game_hooks.h"
#include "game_state.h"

namespace quinzola {

constexpr std::size_t GainLabelSize = 32;
// The shortest run that is removed.
constexpr int RunLength = 5;

// A straight run of removed cells: its first cell, the step to the next, and how many.
struct RemovedRun {
    CellPos first;
    StepOffset step;
    int length;
};
// The runs of RunLength or more marked cells, each once, from its first cell in each of the four
// directions, in reading order of their first cells.
std::vector<RemovedRun> RemovedRuns(const RemovalMarks& marks);

// (n - 5)^2 * 2 + 10 for n >= 5 removed cells.
std::int32_t GainFor(int removedCount);

// The per-cell share of the gain, sign always shown, two significant digits.
void FormatGainLabel(std::int32_t gain, int removedCount, char (&label)[GainLabelSize]);

void SweepLines(GameState& state, GameHooks& hooks);

}  // namespace quinzola
