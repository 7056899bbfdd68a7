// The "Beállítások" menu: turning the player's options on and off, and what each changes on screen.
#pragma once

#include <bitset>

#include "game_state.h"

namespace quinzola {

struct Program;

// One of SymbolsOptionCommand .. ReachableCellsOptionCommand: flips that option, keeps it in the
// options file and shows the change.
void OptionCommand(Program& program, int id);
// Hands the options to the view and the menu; at start-up and after every change.
void ApplyOptions(Program& program);
// The empty cells the selected ball can reach, by the game's own route search; none without a selection.
std::bitset<CellCount> ReachableCells(const GameState& state);
// Marks the cells the selected ball can reach, when the player wants them; otherwise clears the marks.
void UpdateReachableCells(Program& program);

}  // namespace quinzola
