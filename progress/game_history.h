// Every finished game, one line each, in quinzola-history.tsv beside profiles.ini: what a player's
// progress is drawn from. Plain UTF-8 text with tab-separated columns and a header line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "game_hooks.h"

namespace quinzola {

constexpr std::string_view HistoryFileName = "quinzola-history.tsv";

// How a game came to be recorded.
enum class GameEnding { BoardFull, NewGame, Exit, PlayerChange, SessionEnd };

// Removed balls are counted by the length of the line they stood in: 5, 6, 7, 8, and 9 or more.
constexpr int LineLengthBuckets = 5;

struct GameRecord {
    std::string endedAt;  // ISO 8601, local time with its offset: 2026-12-16T11:40:05+01:00
    std::string player;   // UTF-8
    std::int32_t score = 0;
    GameEnding ending = GameEnding::BoardFull;
    std::int32_t moves = 0;
    std::array<std::int32_t, LineLengthBuckets> removedByLength{};
    std::int64_t seconds = 0;
    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

// The history file in the folder of profiles.ini.
std::string HistoryPathBeside(const std::string& profilesPath);
// The first line of the file, naming the columns.
std::string HistoryHeader();
// One game as a line, newline included. Tabs and line breaks in a name become spaces.
std::string HistoryLine(const GameRecord& game);
// Nothing for a line that is not a whole game (the header, a damaged or foreign line).
std::optional<GameRecord> ParseHistoryLine(std::string_view line);
// Every game of player in the text, in file order; damaged lines are skipped.
std::vector<GameRecord> GamesOf(std::string_view text, std::string_view player);
// The games of player in the file at path; none when it is missing or unreadable. A file beyond any real
// history's size is read from its start up to that size.
std::vector<GameRecord> ReadHistory(const std::string& path, std::string_view player);
// Adds the game at the end, through the locked save that never leaves a torn file; the header comes first
// in a new file, which gets the owner, group and mode of like (profiles.ini beside it) where given.
std::error_code AppendGame(const std::string& path, const GameRecord& game, const std::string& like = {});
// Removes every game of player, for a player who is deleted.
std::error_code ForgetPlayer(const std::string& path, std::string_view player);

// The balls a removal took, by the length of the line each stood in (a ball where two lines cross counts
// in both).
std::array<std::int32_t, LineLengthBuckets> RemovedByLength(const RemovalMarks& marks);
// Now as ISO 8601 local time with offset.
std::string LocalTimeNow();

}  // namespace quinzola
