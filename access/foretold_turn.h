// A turn played ahead on a copy of the game, without drawing, pausing or sounding, so a screen reader can
// tell its outcome at the key instead of after the walk and the removal effect have been watched. The
// real turn then draws the same numbers, so it plays out as foretold.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "game_state.h"
#include "random_source.h"

namespace quinzola {

// The numbers the turn played ahead drew, handed out again in the same order to the real turn; beyond
// them, the source's own.
class RepeatedDraws final : public RandomSource {
public:
    explicit RepeatedDraws(RandomSource& source) : source_(source) {}
    void SeedFromClock() override { source_.SeedFromClock(); }
    int Next() override;
    // From now on the numbers drawn so far are repeated before any new one.
    void Rewind() { next_ = 0; }

private:
    RandomSource& source_;
    std::vector<int> drawn_;
    std::size_t next_ = 0;
};

// Plays the click at (x, y) on target on a copy of state, drawing through draws, then rewinds them. Returns
// what the turn will be heard as; empty when it does nothing, or ends the game in the table, whose end is
// told only once the record dialog and the table are closed.
QString ForetellTurn(const GameState& state, RepeatedDraws& draws, CellPos target, std::uint16_t x, std::uint16_t y);

}  // namespace quinzola
