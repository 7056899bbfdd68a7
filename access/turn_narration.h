// What happened in one turn, in a few words for a screen reader: the move, the removed lines, the new
// balls, the score and the game's end. It watches the core's requests rather than the core itself.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "game_hooks.h"
#include "game_state.h"
#include "turn_events.h"

namespace quinzola {

class TurnNarration {
public:
    // A click on target is about to be handled.
    void Begin(const GameState& state, CellPos target);

    // What the core asked for during the turn; outside a turn they are ignored.
    void Happened(const GameState& state, TurnEvent event);
    void LinesRemoved(const GameState& state, const RemovalMarks& marks);
    void BoardDrawn(const GameState& state);
    void EnteredTable() { enteredTable_ = true; }

    // The announcement of the turn begun last, or of the ball it selected; empty when the click did nothing.
    QString End(const GameState& state);

private:
    // Every ball that appeared since the board was last seen is a dropped one.
    void NoteDroppedBalls(const GameState& state);

    bool running_ = false;
    CellPos from_{};
    CellPos target_{};
    bool selected_ = false;
    bool moved_ = false;
    bool noRoute_ = false;
    bool gameOver_ = false;
    bool overBefore_ = false;
    bool enteredTable_ = false;
    // The board as last seen, with the moved ball already at its target.
    std::array<CellCode, CellCount> board_{};
    std::int32_t score_ = 0;
    std::int32_t startScore_ = 0;
    QStringList moveRemovals_;
    QStringList drops_;
    QStringList dropRemovals_;
};

// "5 piros eltűnt, A1–E1, 10 pont."
QString RemovalText(int count, CellCode colour, const QStringList& ranges, std::int32_t points);
// "Vége a játéknak, 120 pont. Új játék: Ctrl+N." What is left to do once the board is full.
QString GameOverHint(std::int32_t score);
// "Vége a játéknak, 120 pont. Felkerült az eredményjelzőre."
QString GameEndText(std::int32_t score, bool enteredTable);

}  // namespace quinzola
