// The players and their statistics in profiles.ini: listing, opening, creating, deleting, and adding a finished game.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game_state.h"

namespace quinzola {

constexpr std::string_view ProfileFileName = "profiles.ini";

// Counts above this are believed only as far as the file really holds player sections, so a damaged
// count cannot make a listing or a deletion run for ever.
constexpr std::int32_t TrustedProfileCount = 1000;

// Leading blanks, an optional sign, the longest run of digits; no digits give 0. Wraps to 32 bits, so an
// unsigned value written as a negative number reads back as itself.
std::uint32_t ParseProfileNumber(std::string_view text);
std::string ProfileSection(std::int32_t number);

std::optional<std::string> FindProfileFile();
// The names of players 0 .. N - 1, as stored (code page 1250).
std::vector<std::string> ListProfileNames();
// Fills ProfileStats from the section of CurrentProfile.
void LoadProfileStats(GameState& state, const std::optional<std::string>& path);
void CreateProfile(const std::optional<std::string>& path, std::string_view name);
// Asks confirm first (not for number -1); on yes, moves the later players down one place.
void DeleteProfile(const std::optional<std::string>& path, std::int32_t number, const std::function<bool()>& confirm);
// Five lines, each ending in CR LF: name, points, games played, personal record, average.
std::string ProfileDataText(std::int32_t number);
// Adds Score to ProfileStats and stores the player's four keys.
void RecordFinishedGame(GameState& state);

}  // namespace quinzola
