// The texts a screen reader reads; every one goes through the translation of the context "Speech".
#include "spoken_texts.h"

#include <QCoreApplication>
#include <algorithm>

#include "ball_colours.h"
#include "board_runs.h"

namespace quinzola {

namespace {

// The count goes in as translate's own number, so a translation can pick its plural form; %n is
// filled in even with no translation loaded.
QString EmptyCountText(int empty) { return QCoreApplication::translate("Speech", "%n üres", nullptr, empty); }

// The balls of one line in order, then how many of its cells are empty.
QString LineText(const GameState& state, const QString& title, CellPos first, StepOffset step)
{
    // The loop takes BoardSize steps without a bounds check, so first must lie on the edge the
    // step leads away from.
    QStringList balls;
    int empty = 0;
    for (int i = 0; i < BoardSize; ++i) {
        const int column = first.column + i * step.column;
        const int row = first.row + i * step.row;
        const CellCode code = state.Board[CellIndex(column, row)];
        if (code < BallColorCount) {
            balls << BallAt(code, column, row);
        } else {
            ++empty;
        }
    }
    // Added even at zero, so a full line still ends with its count and a line without balls reads
    // as the count alone.
    balls << EmptyCountText(empty);
    return QStringLiteral("%1: %2.").arg(title, balls.join(QStringLiteral(", ")));
}

// The three announced balls' colours: "kék, piros, zöld".
QString NextColours(const GameState& state)
{
    QStringList colours;
    for (const CellCode next : state.NextBalls) {
        colours << ColourName(next);
    }
    return colours.join(QStringLiteral(", "));
}

// The cells row by row, neighbours in a row as one range: "A1–D1, F1, B2".
QString CellsText(const std::bitset<CellCount>& cells)
{
    QStringList parts;
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            if (!cells[CellIndex(column, row)]) {
                continue;
            }
            // With A1 to D1 and F1 set, last grows from 0 to 3 and gives "A1–D1"; the scan then
            // goes on at column 4 and finds F1 alone. A range never runs on into the next row.
            int last = column;
            while (last + 1 < BoardSize && cells[CellIndex(last + 1, row)]) {
                ++last;
            }
            parts << (last == column ? CellPlace(column, row) : CellRange(column, row, last, row));
            // The loop's own increment then steps past the range; without this, B1–D1 and C1–D1
            // would follow A1–D1.
            column = last;
        }
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace

// The test also keeps the index inside the table of names.
QString ColourName(CellCode code) { return code < BallColorCount ? QCoreApplication::translate("Speech", BallColourNames[code]) : QString(); }

QString CellName(const GameState& state, int column, int row)
{
    const CellCode code = state.Board[CellIndex(column, row)];
    if (code >= BallColorCount) {
        return QCoreApplication::translate("Speech", "üres %1").arg(CellPlace(column, row));
    }
    // Reached only for a ball, so an empty cell is never called selected.
    const bool selected = state.Selection.column == column && state.Selection.row == row;
    return selected ? QCoreApplication::translate("Speech", "%1, kijelölve").arg(BallAt(code, column, row)) : BallAt(code, column, row);
}

QString BallAt(CellCode colour, int column, int row)
{
    // A code that is no ball colour would leave a leading space before the place, so LineText and
    // CellName test the code first.
    return QStringLiteral("%1 %2").arg(ColourName(colour), CellPlace(column, row));
}

QString CellRange(int firstColumn, int firstRow, int lastColumn, int lastRow)
{
    // Equal ends are not shortened here; CellsText names a lone cell by itself before it gets this
    // far.
    return QCoreApplication::translate("Speech", "%1–%2").arg(CellPlace(firstColumn, firstRow), CellPlace(lastColumn, lastRow));
}

QString PreviewText(const GameState& state)
{
    return QCoreApplication::translate("Speech", "Következő golyók: %1").arg(NextColours(state));
}

// Numbers and colours only: the player asked for these three, in this order. No pause between the colours:
// it would add a fifth to the time it is told in, and the colours' names are known words.
QString StandingText(const GameState& state)
{
    // The last argument is a note for translators and part of the lookup key, never spoken:
    // changing it loses the existing translation. Each arg call fills the lowest marker left, so
    // the order of the calls matters.
    return QCoreApplication::translate("Speech", "%1, %2: %3 %4 %5.", "the score, the best score: the next balls")
        .arg(state.Score)
        .arg(state.TopScore)
        .arg(ColourName(state.NextBalls[0]), ColourName(state.NextBalls[1]), ColourName(state.NextBalls[2]));
}

QString ScoreText(std::int32_t score) { return QCoreApplication::translate("Speech", "Pontszám: %1").arg(score); }

QString TopScoreText(std::int32_t topScore) { return QCoreApplication::translate("Speech", "Legjobb eredmény: %1").arg(topScore); }

QString BallsOnBoardText(const GameState& state)
{
    QStringList colours;
    // One pass over the board for each colour groups the balls by colour, with the places row by
    // row within it.
    for (CellCode colour = 0; colour < BallColorCount; ++colour) {
        QStringList places;
        for (int row = 0; row < BoardSize; ++row) {
            for (int column = 0; column < BoardSize; ++column) {
                if (state.Board[CellIndex(column, row)] == colour) {
                    places << CellPlace(column, row);
                }
            }
        }
        // A colour with no ball on the board is left out.
        if (!places.isEmpty()) {
            colours << QStringLiteral("%1 %2").arg(ColourName(colour), places.join(QStringLiteral(", ")));
        }
    }
    const auto empty = static_cast<int>(std::count(state.Board.begin(), state.Board.end(), EmptyCell));
    colours << EmptyCountText(empty);
    return colours.join(QStringLiteral("; ")) + QLatin1Char('.');
}

QString OpeningText(const GameState& state)
{
    // PreviewText ends without a full stop, so it is added here.
    return QCoreApplication::translate("Speech", "Új játék.") + QLatin1Char(' ') + BallsOnBoardText(state) + QLatin1Char(' ') + PreviewText(state) +
           QLatin1Char('.');
}

QString RowText(const GameState& state, int row)
{
    // The casts are needed because braces refuse to narrow an int. A row keeps its row and steps
    // through the columns; ColumnText does the reverse.
    return LineText(state, QCoreApplication::translate("Speech", "%1. sor").arg(RowNumber(row)), CellPos{0, static_cast<std::int8_t>(row)}, StepOffset{1, 0});
}

QString ColumnText(const GameState& state, int column)
{
    return LineText(state, QCoreApplication::translate("Speech", "%1 oszlop").arg(ColumnLetter(column)), CellPos{static_cast<std::int8_t>(column), 0},
                    StepOffset{0, 1});
}

QString RunsText(const GameState& state)
{
    QStringList runs;
    for (const BuildingRun& run : BuildingRuns(state)) {
        QStringList ends;
        for (const CellPos end : run.openEnds) {
            ends << CellPlace(end.column, end.row);
        }
        // The last cell is length - 1 steps from the first: a run of 3 from A1 with step (1, 0)
        // ends at column 0 + 2, C1.
        const int lastColumn = run.first.column + (run.length - 1) * run.step.column;
        const int lastRow = run.first.row + (run.length - 1) * run.step.row;
        runs << QCoreApplication::translate("Speech", "%1 %2 (szabad: %3)")
                    .arg(ColourName(run.colour), CellRange(run.first.column, run.first.row, lastColumn, lastRow),
                         ends.join(QStringLiteral(", ")));
    }
    // The full stop joins only the list of runs; the other sentence has its own.
    return runs.isEmpty() ? QCoreApplication::translate("Speech", "Nincs három egy sorban.") : runs.join(QStringLiteral("; ")) + QLatin1Char('.');
}

QString ReachableText(const GameState& state, const std::bitset<CellCount>& reachable)
{
    if (!OnBoard(state.Selection.column, state.Selection.row)) {
        return QCoreApplication::translate("Speech", "Nincs kijelölt golyó.");
    }
    std::bitset<CellCount> unreachable;
    for (int cell = 0; cell < CellCount; ++cell) {
        // Occupied cells belong to neither set, so the exceptions name empty cells only.
        unreachable[cell] = state.Board[cell] == EmptyCell && !reachable[cell];
    }
    // This must come before the next test: with no empty cell both sets are empty, and the answer
    // would be that the ball can go anywhere.
    if (reachable.none()) {
        return QCoreApplication::translate("Speech", "Nem léphet sehová.");
    }
    if (unreachable.none()) {
        return QCoreApplication::translate("Speech", "Bárhová léphet.");
    }
    const QString to = CellsText(reachable);
    const QString but = CellsText(unreachable);
    // The texts' lengths are compared, not the numbers of cells, since a whole row is as short as
    // a pair. "I9" (2 characters) beats "A1–D1, F3" (9); a tie lists the reachable cells.
    return but.size() < to.size() ? QCoreApplication::translate("Speech", "Bárhová, kivéve: %1.").arg(but)
                                  : QCoreApplication::translate("Speech", "Ide léphet: %1.").arg(to);
}

QString WhichCellText() { return QCoreApplication::translate("Speech", "Melyik mező?"); }

QString SoundSwitchedText(bool on) { return on ? QCoreApplication::translate("Speech", "Hang bekapcsolva.") : QCoreApplication::translate("Speech", "Hang kikapcsolva."); }

// Without a capital or full stop, since it follows the menu item's name after a comma.
QString SoundStateText(bool on) { return on ? QCoreApplication::translate("Speech", "most be") : QCoreApplication::translate("Speech", "most ki"); }

}  // namespace quinzola
