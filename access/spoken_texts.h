// What a screen reader says about the board: the colours, the cells, the preview and the score. Short, and
// what changed first: a cell is its content, then its name ("piros E3"), as the board's edges label it.
#pragma once

#include <QString>
#include <QStringList>
#include <bitset>

#include "cell_names.h"
#include "game_state.h"

namespace quinzola {

// "piros" / "red"; an empty string for anything that is not a ball colour.
QString ColourName(CellCode code);
// "piros E3", "üres E3", and "piros E3, kijelölve" for the selected ball.
QString CellName(const GameState& state, int column, int row);
// A ball and its cell within a sentence: "piros E3".
QString BallAt(CellCode colour, int column, int row);
// A straight run of cells by its two ends: "A1–E1".
QString CellRange(int firstColumn, int firstRow, int lastColumn, int lastRow);
// "Következő golyók: kék, piros, zöld".
QString PreviewText(const GameState& state);
// Where the game stands, for S, with no word the player knows already: "120 pont, legjobb 450: kék, piros,
// zöld."
QString StandingText(const GameState& state);
// "Pontszám: 120".
QString ScoreText(std::int32_t score);
// "Legjobb eredmény: 450": the table's best, as the left bar shows it.
QString TopScoreText(std::int32_t topScore);
// The balls on the board by colour with their cells, and the empty cells' count: "sárga A1, C1; zöld B1;
// 76 üres." For a new game and the whole-board overview.
QString BallsOnBoardText(const GameState& state);
// "Új játék. sárga A1, C1; …; 76 üres. Következő golyók: …."
QString OpeningText(const GameState& state);
// One row or column, its balls in order: "3. sor: piros A3, kék G3, 7 üres."
QString RowText(const GameState& state, int row);
QString ColumnText(const GameState& state, int column);
// The runs of three or more that can still grow, with their free ends: "piros A1–C1 (szabad: D1); kék
// E2–E5 (szabad: E1, E6)." or "Nincs három egy sorban."
QString RunsText(const GameState& state);
// Where the selected ball can go, the shorter way: the cells ("Ide léphet: A1–D1, F3."), or all the empty
// cells but some ("Bárhová, kivéve: I9."); reachable holds the empty cells it reaches.
QString ReachableText(const GameState& state, const std::bitset<CellCount>& reachable);
// Asks for a cell by its name, after the key that jumps to one.
QString WhichCellText();
// "Hang bekapcsolva." / "Hang kikapcsolva."; and the state a menu item adds to its name: "most be".
QString SoundSwitchedText(bool on);
QString SoundStateText(bool on);

}  // namespace quinzola
