// The runs a player builds towards a removal, as a sighted player sees them at a glance: three or more
// balls of one colour in a straight line, and the empty cells at their ends that would lengthen them.
#pragma once

#include <vector>

#include "game_state.h"

namespace quinzola {

// The shortest run worth telling.
constexpr int BuildingRunLength = 3;

struct BuildingRun {
    CellCode colour;
    CellPos first;
    StepOffset step;  // across, down, or one of the two diagonals
    int length;
    std::vector<CellPos> openEnds;  // the empty cell before its first and after its last, where there is one
};

// Every run of BuildingRunLength or more balls once, in reading order of its first cell (row by row),
// across, down, down-right, then up-right; a run with no empty cell at either end cannot grow and is
// left out.
std::vector<BuildingRun> BuildingRuns(const GameState& state);

}  // namespace quinzola
