// The players and their statistics in profiles.ini: listing, opening, creating, deleting, and adding a finished game.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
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

// Where profiles.ini is looked for and where the player dialog makes it. The game looks along the search
// path and makes it in the current folder; a fixed file (tests, tools) replaces both.
struct ProfileLocation {
    ProfileLocation() = default;
    explicit ProfileLocation(std::optional<std::string> fixedFile) : fixed(std::move(fixedFile)) {}

    std::optional<std::string> fixed;

    // The file to work on now; nothing while there is none.
    std::optional<std::string> Find() const;
    // Where an empty file is made when there is none.
    std::string CreatePath() const;
    // The file the current player was opened from: the running game is recorded there, also when it
    // has gone meanwhile (the save then fails and can be retried once the file is back). Set by the
    // player dialog.
    std::optional<std::string> opened;
    // The file to record the current player's game in: the one opened from, or else the one found now.
    std::optional<std::string> ForRecording() const { return opened ? opened : Find(); }
};
// Why a profiles.ini that is there cannot be used: unreadable, not a regular file, or beyond any real
// file's size. Empty when it can, or when there is none.
std::error_code ProfileFileProblem(const std::optional<std::string>& path);
// Whether the file is there and readable but cannot be written: its players show, no change is saved.
bool ProfileFileReadOnly(const std::optional<std::string>& path);
// From now on every change of the file fails with FileProblem::WritesRefused, so a file the player was
// told is damaged is never overwritten.
void RefuseProfileWrites(bool refused);
// Whether writes are refused now (the file was found unusable at start-up).
bool ProfileWritesRefused();

// Reads never wait for another copy's lock; changes wait for it at most DefaultLockWait and return why
// they did not reach the disk (empty on success). A change that would make the file larger than a read
// takes is refused; so is a player beyond the largest count.
// The names of players 0 .. N - 1, as stored (code page 1250).
std::vector<std::string> ListProfileNames(const std::optional<std::string>& path);
// Fills ProfileStats from the section of CurrentProfile.
void LoadProfileStats(GameState& state, const std::optional<std::string>& path);
std::error_code CreateProfile(const std::optional<std::string>& path, std::string_view name);
// Asks confirm first (not for number -1); on yes, moves the later players down one place.
std::error_code DeleteProfile(const std::optional<std::string>& path, std::int32_t number,
                              const std::function<bool()>& confirm);
// The labels of the data text's five lines, in code page 1250; the game's own by default.
struct DataLabels {
    std::string name = "N\xE9v: ";                                 // "Név: "
    std::string points = "Pont: ";
    std::string played = "Lej\xE1tszott j\xE1t\xE9kok: ";          // "Lejátszott játékok: "
    std::string record = "Egy\xE9ni rekord: ";                     // "Egyéni rekord: "
    std::string average = "\xC1tlag: ";                            // "Átlag: "
};
// Five lines, each ending in CR LF: name, points, games played, personal record, average.
std::string ProfileDataText(const std::optional<std::string>& path, std::int32_t number,
                            const DataLabels& labels = DataLabels());
// Adds Score to ProfileStats and stores the player's four keys, starting from what the file holds now.
// When the file cannot take the game, ProfileStats stays as it was, so calling again retries.
std::error_code RecordFinishedGame(GameState& state, const std::optional<std::string>& path);

}  // namespace quinzola
