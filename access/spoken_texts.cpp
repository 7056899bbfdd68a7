// The texts a screen reader reads; every one goes through the translation of the context "Speech".
#include "spoken_texts.h"

#include <QCoreApplication>

#include "ball_colours.h"

namespace quinzola {

QString ColourName(CellCode code) { return code < BallColorCount ? QCoreApplication::translate("Speech", BallColourNames[code]) : QString(); }

QString CellPlace(int column, int row) { return QCoreApplication::translate("Speech", "%1. sor, %2. oszlop").arg(row + 1).arg(column + 1); }

QString CellPlaceInSentence(int column, int row)
{
    return QCoreApplication::translate("Speech", "%1. sor, %2. oszlop", "within a sentence").arg(row + 1).arg(column + 1);
}

QString CellName(const GameState& state, int column, int row)
{
    const CellCode code = state.Board[CellIndex(column, row)];
    if (code >= BallColorCount) {
        return QCoreApplication::translate("Speech", "%1: üres").arg(CellPlace(column, row));
    }
    const bool selected = state.Selection.column == column && state.Selection.row == row;
    return (selected ? QCoreApplication::translate("Speech", "%1: %2 golyó, kijelölve") : QCoreApplication::translate("Speech", "%1: %2 golyó")).arg(CellPlace(column, row), ColourName(code));
}

QString PreviewText(const GameState& state)
{
    QStringList colours;
    for (const CellCode next : state.NextBalls) {
        colours << ColourName(next);
    }
    return QCoreApplication::translate("Speech", "Következő golyók: %1").arg(colours.join(QStringLiteral(", ")));
}

QString ScoreText(std::int32_t score) { return QCoreApplication::translate("Speech", "Pontszám: %1").arg(score); }

QString TopScoreText(std::int32_t topScore)
{
    return QCoreApplication::translate("Speech", "Legjobb eredmény: %1").arg(topScore);
}

}  // namespace quinzola
