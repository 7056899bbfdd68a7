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

}  // namespace quinzola
