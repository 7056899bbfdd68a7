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

namespace {

QString EmptyCountText(int empty) { return QCoreApplication::translate("Speech", "%n üres", nullptr, empty); }

// The cells of one line in order, each ball with its number along the line.
QString LineText(const GameState& state, const QString& title, const QString& place, CellPos first, StepOffset step)
{
    QStringList balls;
    int empty = 0;
    for (int i = 0; i < BoardSize; ++i) {
        const CellCode code = state.Board[CellIndex(first.column + i * step.column, first.row + i * step.row)];
        if (code < BallColorCount) {
            balls << place.arg(i + 1).arg(ColourName(code));
        } else {
            ++empty;
        }
    }
    balls << EmptyCountText(empty);
    return QStringLiteral("%1: %2.").arg(title, balls.join(QStringLiteral(", ")));
}

}  // namespace

QString BallsOnBoardText(const GameState& state)
{
    QStringList colours;
    int empty = 0;
    for (CellCode colour = 0; colour < BallColorCount; ++colour) {
        QStringList places;
        for (int row = 0; row < BoardSize; ++row) {
            for (int column = 0; column < BoardSize; ++column) {
                if (state.Board[CellIndex(column, row)] == colour) {
                    places << CellPlaceInSentence(column, row);
                }
            }
        }
        if (!places.isEmpty()) {
            colours << QCoreApplication::translate("Speech", "%1: %2").arg(ColourName(colour), places.join(QStringLiteral("; ")));
        }
    }
    for (const CellCode code : state.Board) {
        empty += code >= BallColorCount ? 1 : 0;
    }
    const QString balls = colours.isEmpty() ? QString() : QCoreApplication::translate("Speech", "Golyók: %1.").arg(colours.join(QStringLiteral(". ")));
    return (balls.isEmpty() ? QString() : balls + QLatin1Char(' ')) +
           QCoreApplication::translate("Speech", "%n üres mező.", nullptr, empty);
}

QString OpeningText(const GameState& state)
{
    return QCoreApplication::translate("Speech", "Új játék.") + QLatin1Char(' ') + BallsOnBoardText(state) + QLatin1Char(' ') +
           PreviewText(state) + QLatin1Char('.');
}

QString RowText(const GameState& state, int row)
{
    return LineText(state, QCoreApplication::translate("Speech", "%1. sor").arg(row + 1),
                    QCoreApplication::translate("Speech", "%1. oszlop %2"), CellPos{0, static_cast<std::int8_t>(row)},
                    StepOffset{1, 0});
}

QString ColumnText(const GameState& state, int column)
{
    return LineText(state, QCoreApplication::translate("Speech", "%1. oszlop").arg(column + 1),
                    QCoreApplication::translate("Speech", "%1. sor %2"), CellPos{static_cast<std::int8_t>(column), 0},
                    StepOffset{0, 1});
}

QString SoundSwitchedText(bool on)
{
    return on ? QCoreApplication::translate("Speech", "Hang bekapcsolva.") : QCoreApplication::translate("Speech", "Hang kikapcsolva.");
}

QString SoundStateText(bool on)
{
    return on ? QCoreApplication::translate("Speech", "most be") : QCoreApplication::translate("Speech", "most ki");
}

}  // namespace quinzola
