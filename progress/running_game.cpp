// The running game's facts.
#include "running_game.h"

#include "code_page_1250.h"

namespace quinzola {

// All three are reset together, so nothing of the previous game leaks into the next record.
void RunningGame::Start()
{
    started_ = std::chrono::steady_clock::now();
    moves_ = 0;
    removed_ = {};
}

void RunningGame::LinesRemoved(const RemovalMarks& marks)
{
    const std::array<std::int32_t, LineLengthBuckets> removed = RemovedByLength(marks);
    for (int k = 0; k < LineLengthBuckets; ++k) {
        removed_[k] += removed[k];
    }
}

GameRecord RunningGame::Finished(const GameState& state, GameEnding ending) const
{
    GameRecord game;
    game.endedAt = LocalTimeNow();
    // The game keeps names in code page 1250, the history in UTF-8.
    game.player = Cp1250ToUtf8(TextOf(state.ProfileStats.Name));
    game.score = state.Score;
    game.ending = ending;
    game.moves = moves_;
    game.removedByLength = removed_;
    // Whole seconds, cut off: 59.9 becomes 59. A steady clock ignores changes to the system time.
    game.seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started_).count();
    return game;
}

}  // namespace quinzola
