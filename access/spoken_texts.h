// What a screen reader says about the board: the colours, the cells, the preview and the score.
#pragma once

#include <QString>
#include <QStringList>

#include "game_state.h"

namespace quinzola {

// "piros" / "red"; an empty string for anything that is not a ball colour.
QString ColourName(CellCode code);
// "3. sor, 5. oszlop" / "Row 3, column 5", counted from 1 as a player says it.
QString CellPlace(int column, int row);
// The same within a sentence: "3. sor, 5. oszlop" / "row 3, column 5".
QString CellPlaceInSentence(int column, int row);
// "3. sor, 5. oszlop: piros golyó", "…: üres", and ", kijelölve" for the selected ball.
QString CellName(const GameState& state, int column, int row);
// "Következő golyók: kék, piros, zöld".
QString PreviewText(const GameState& state);
// "Pontszám: 120".
QString ScoreText(std::int32_t score);
// "Legjobb eredmény: 450": the table's best, as the left bar shows it.
QString TopScoreText(std::int32_t topScore);

// The balls on the board by colour with their places: "Golyók: piros: 3. sor, 5. oszlop, 4. sor, 1. oszlop;
// kék: …. 76 üres mező." For a new game and the whole-board overview.
QString BallsOnBoardText(const GameState& state);
// "Új játék. Golyók: …. Következő golyók: …."
QString OpeningText(const GameState& state);
// One row or column of the board, its balls by place: "5. sor: 1. oszlop piros, 7. oszlop kék; 7 üres."
QString RowText(const GameState& state, int row);
QString ColumnText(const GameState& state, int column);
// "Hang bekapcsolva." / "Hang kikapcsolva."; and the state a menu item adds to its name: "most be".
QString SoundSwitchedText(bool on);
QString SoundStateText(bool on);

}  // namespace quinzola
