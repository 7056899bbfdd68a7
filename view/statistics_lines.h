// The five statistics lines under the board: drawn there, and read as they are drawn.
#pragma once

#include <QString>
#include <array>

#include "game_state.h"

namespace quinzola {

std::array<QString, 5> StatisticsLines(const ProfileStatsRecord& stats);

}  // namespace quinzola
