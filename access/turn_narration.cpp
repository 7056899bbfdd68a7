// Putting a turn into words.
#include "turn_narration.h"

#include <QCoreApplication>

#include "line_sweep.h"
#include "spoken_texts.h"

namespace quinzola {

namespace {

// The removed runs by their two ends.
QStringList RemovedRanges(const RemovalMarks& marks)
{
    QStringList ranges;
    for (const RemovedRun& run : RemovedRuns(marks)) {
        const int last = run.length - 1;
        ranges << CellRange(run.first.column, run.first.row, run.first.column + last * run.step.column,
                            run.first.row + last * run.step.row);
    }
    return ranges;
}

}  // namespace

QString RemovalText(int count, CellCode colour, const QStringList& ranges, std::int32_t points)
{
    return QCoreApplication::translate("Speech", "%1 %2 eltűnt, %3, %4 pont.")
        .arg(count)
        .arg(ColourName(colour), ranges.join(QStringLiteral(", ")))
        .arg(points);
}

QString GameOverHint(std::int32_t score)
{
    return QCoreApplication::translate("Speech", "Vége a játéknak, %1 pont.").arg(score) + QLatin1Char(' ') +
           QCoreApplication::translate("Speech", "Új játék: Ctrl+N.");
}

QString GameEndText(std::int32_t score, bool enteredTable)
{
    return QCoreApplication::translate("Speech", "Vége a játéknak, %1 pont.").arg(score) + QLatin1Char(' ') +
           (enteredTable ? QCoreApplication::translate("Speech", "Felkerült az eredményjelzőre.") : QCoreApplication::translate("Speech", "Nem került fel az eredményjelzőre."));
}

void TurnNarration::Begin(const GameState& state, CellPos target)
{
    *this = TurnNarration();
    running_ = true;
    from_ = state.Selection;
    target_ = target;
    board_ = state.Board;
    score_ = state.Score;
    startScore_ = state.Score;
    overBefore_ = state.GameOver != 0;
}

void TurnNarration::Happened(const GameState& state, TurnEvent event)
{
    if (!running_) {
        return;
    }
    if (event == TurnEvent::Selected) {
        selected_ = true;
    } else if (event == TurnEvent::NoRoute) {
        noRoute_ = true;
    } else if (event == TurnEvent::Step && !moved_) {
        // The walk always ends on the target; the board seen from now on has the ball there.
        moved_ = true;
        std::swap(board_[CellIndex(from_.column, from_.row)], board_[CellIndex(target_.column, target_.row)]);
    } else if (event == TurnEvent::GameOver) {
        NoteDroppedBalls(state);
        gameOver_ = true;
    }
}

void TurnNarration::LinesRemoved(const GameState& state, const RemovalMarks& marks)
{
    if (!running_) {
        return;
    }
    // One ball arrived and completed the lines, so they share its colour. A marked cell that was empty
    // when last seen is where a dropped ball landed.
    int count = 0;
    CellCode colour = EmptyCell;
    int landed = -1;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (marks[cell] != 0) {
            ++count;
            if (board_[cell] == EmptyCell) {
                landed = cell;
            } else {
                colour = board_[cell];
            }
        }
    }
    const bool byDrop = moved_ && landed >= 0;
    if (byDrop) {
        NoteDroppedBalls(state);  // the earlier drops of this turn come first
        drops_ << BallAt(colour, landed / BoardSize, landed % BoardSize);
    }
    (byDrop ? dropRemovals_ : moveRemovals_) << RemovalText(count, colour, RemovedRanges(marks), state.Score - score_);
    score_ = state.Score;
    board_ = state.Board;
}

void TurnNarration::BoardDrawn(const GameState& state)
{
    if (running_) {
        NoteDroppedBalls(state);
    }
}

void TurnNarration::NoteDroppedBalls(const GameState& state)
{
    for (int cell = 0; cell < CellCount; ++cell) {
        if (board_[cell] == EmptyCell && state.Board[cell] != EmptyCell) {
            drops_ << BallAt(state.Board[cell], cell / BoardSize, cell % BoardSize);
        }
    }
    board_ = state.Board;
}

QString TurnNarration::End(const GameState& state)
{
    if (!running_) {
        return {};
    }
    running_ = false;
    if (noRoute_) {
        return QCoreApplication::translate("Speech", "Oda nem vezet út.");
    }
    // A full board still takes clicks, but no move can follow them.
    if (overBefore_) {
        return GameOverHint(state.Score);
    }
    if (selected_) {
        const CellPos at = state.Selection;
        return QCoreApplication::translate("Speech", "Kiválasztva: %1.").arg(ColourName(state.Board[CellIndex(at.column, at.row)]));
    }
    if (!moved_) {
        // A click on an empty cell with no ball chosen does nothing; a keyboard player hears why.
        const bool emptyCell = OnBoard(target_.column, target_.row) && board_[CellIndex(target_.column, target_.row)] == EmptyCell;
        return emptyCell && !OnBoard(from_.column, from_.row)
                   ? QCoreApplication::translate("Speech", "Üres mező. Előbb válassz ki egy golyót.")
                   : QString();
    }
    NoteDroppedBalls(state);
    QStringList parts;
    // The player chose the target and knows the score: what changed comes first, the score only when it did.
    parts << moveRemovals_;
    if (!drops_.isEmpty()) {
        parts << QCoreApplication::translate("Speech", "Új: %1.").arg(drops_.join(QStringLiteral(", ")));
    }
    parts << dropRemovals_;
    if (state.Score != startScore_) {
        parts << ScoreText(state.Score) + QLatin1Char('.');
    }
    if (gameOver_) {
        parts << GameEndText(state.Score, enteredTable_);
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace quinzola
