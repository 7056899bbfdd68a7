// The ten best games: the table file quinzola.hsc, its load and save, and inserting a new record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "game_state.h"

namespace quinzola {

constexpr std::string_view HighScoreFileName = "quinzola.hsc";
constexpr std::size_t HighScoreRecordSize = NameBufferSize + 4;
constexpr std::size_t HighScoreFileSize = HighScoreCount * HighScoreRecordSize;

// Defaults first, then as many leading bytes of the file as it holds (up to 540). Sets TopScore and
// TopName from entry 0 when the file opens; a missing file is created empty and leaves TopName alone.
void LoadHighScores(GameState& state, const std::string& path);
// Puts the entry before the first lower score; equal scores stay ahead of it; entry 9 drops out.
void InsertHighScore(GameState& state, const char* name, std::int32_t score);
// Stores a new record: under the file's lock, reads the table on disk, inserts the record there by the
// same rule and writes that table back, so a record another copy of the game saved meanwhile is kept.
// On success the merged table becomes the state's; otherwise nothing changes and the reason comes back
// (a read-only file is left alone).
std::error_code SaveHighScores(GameState& state, const HighScoreEntry& record, const std::string& path);
// Why a quinzola.hsc that is there cannot be read; empty when it can, or when there is none.
std::error_code HighScoreFileProblem(const std::string& path);
// Whether the table is there and readable but cannot be written: it shows, a new record is not saved.
bool HighScoreFileReadOnly(const std::string& path);
// From now on saving fails with FileProblem::WritesRefused, so an unreadable table is never overwritten.
void RefuseHighScoreWrites(bool refused);

// Ten lines "name          score\n", in code page 1250.
// shownName gives each stored name as it is to be read (code page 1250 in, code page 1250 out).
std::string HighScoresText(const GameState& state,
                           const std::function<std::string(std::string_view)>& shownName = nullptr);

// The 540 bytes of the table as the file holds them, and the way back.
std::string EncodeHighScores(const GameState& state);
void DecodeHighScores(GameState& state, std::string_view bytes);

}  // namespace quinzola
