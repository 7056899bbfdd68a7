// The facts of the game being played that its line in the history keeps: when it started, its moves and
// the lines it removed.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#include "game_history.h"
#include "game_state.h"

namespace quinzola {

class RunningGame {
public:
    // A new game starts now, with no move made and nothing removed.
    void Start();
    void MoveMade() { ++moves_; }
    void LinesRemoved(const RemovalMarks& marks);
    // The game as the history keeps it, as if it ended now.
    GameRecord Finished(const GameState& state, GameEnding ending) const;

private:
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::int32_t moves_ = 0;
    std::array<std::int32_t, LineLengthBuckets> removed_{};
};

}  // namespace quinzola
