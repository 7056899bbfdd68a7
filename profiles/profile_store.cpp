// The players and their statistics in profiles.ini.
#include "profile_store.h"

#include <algorithm>
#include <cstdio>

#include "atomic_file.h"
#include "code_page_1250.h"
#include "file_search.h"
#include "private_profile.h"
#include "profile_scramble.h"

namespace quinzola {

namespace {

constexpr std::size_t ReadCapacity = 200;
// A real file holds a few lines per player; far beyond that it is damage, not players.
constexpr std::size_t ProfileFileLimit = 2 * 1024 * 1024;
constexpr std::size_t ProfileLineLimit = 200000;

constexpr std::string_view General = "General";
constexpr std::string_view Profiles = "Profiles";
constexpr std::string_view Name = "Name";
constexpr std::string_view Points = "Points";
constexpr std::string_view Played = "Played";
constexpr std::string_view PersonalRecord = "PersonalRecord";

std::string Decimal(std::uint32_t value) { return std::to_string(static_cast<std::int32_t>(value)); }

// Runs operation on the plain text of the file under an exclusive lock, and writes the text back,
// scrambled and atomically, when the operation changed it. Without a file, or with one that cannot
// be both read and written, the operation sees no players and nothing is written.
void WithProfileText(const std::optional<std::string>& path, const std::function<void(IniDocument&)>& operation)
{
    IniDocument nothing;
    if (!path) {
        operation(nothing);
        return;
    }
    const FileLock lock(*path);
    const std::optional<std::string> scrambled = lock.Read(ProfileFileLimit);
    if (!scrambled || !IsReplaceable(*path) ||
        static_cast<std::size_t>(std::count(scrambled->begin(), scrambled->end(), '\n' ^ ProfileScrambleKey)) >
            ProfileLineLimit) {
        operation(nothing);
        return;
    }
    IniDocument document(ScrambleBytes(*scrambled, ProfileScrambleKey));
    operation(document);
    if (document.Modified()) {
        ReplaceFileAtomically(*path, ScrambleBytes(document.Text(), ProfileScrambleKey));
    }
}

std::int32_t StoredCount(const IniDocument& document)
{
    return static_cast<std::int32_t>(ParseProfileNumber(document.Get(General, Profiles, "0", ReadCapacity)));
}

// The stored count, unless it is larger than both TrustedProfileCount and the number of player
// sections the file really holds.
std::int32_t ProfileCount(const IniDocument& document)
{
    const std::int32_t stored = StoredCount(document);
    if (stored <= TrustedProfileCount) {
        return stored;
    }
    std::int64_t present = 0;
    document.ForEachSection([&present](std::string_view section) {
        constexpr std::string_view prefix = "profile";
        if (section.size() <= prefix.size()) {
            return;
        }
        for (std::size_t i = 0; i < section.size(); ++i) {
            const char ch = section[i];
            if (i < prefix.size() ? (ch | 0x20) != prefix[i] : ch < '0' || ch > '9') {
                return;
            }
        }
        ++present;
    });
    return static_cast<std::int32_t>(std::min<std::int64_t>(stored, std::max<std::int64_t>(TrustedProfileCount, present)));
}

}  // namespace

std::uint32_t ParseProfileNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\v' || text[i] == '\f')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    }
    return negative ? 0u - value : value;
}

std::string ProfileSection(std::int32_t number) { return "Profile" + std::to_string(number); }

std::optional<std::string> FindProfileFile() { return SearchPath(ProfileFileName); }

std::vector<std::string> ListProfileNames()
{
    std::vector<std::string> names;
    WithProfileText(FindProfileFile(), [&names](IniDocument& document) {
        const std::int32_t count = ProfileCount(document);
        for (std::int32_t i = 0; i < count; ++i) {
            names.push_back(document.Get(ProfileSection(i), Name, "<Unknown>", ReadCapacity));
        }
    });
    return names;
}

void LoadProfileStats(GameState& state, const std::optional<std::string>& path)
{
    const std::string section = ProfileSection(state.CurrentProfile);
    ProfileStatsRecord& stats = state.ProfileStats;
    WithProfileText(path, [&](IniDocument& document) {
        CopyText(stats.Name, document.Get(section, Name, "", sizeof stats.Name));
        stats.Points = ParseProfileNumber(document.Get(section, Points, "0", ReadCapacity));
        stats.Played = static_cast<std::int32_t>(ParseProfileNumber(document.Get(section, Played, "0", ReadCapacity)));
        stats.PersonalRecord = ParseProfileNumber(document.Get(section, PersonalRecord, "0", ReadCapacity));
    });
}

void CreateProfile(const std::optional<std::string>& path, std::string_view name)
{
    WithProfileText(path, [&](IniDocument& document) {
        const auto count = static_cast<std::uint32_t>(StoredCount(document));
        document.Set(General, Profiles, Decimal(count + 1u));
        const std::string section = ProfileSection(static_cast<std::int32_t>(count));
        document.Set(section, Name, name);
        document.Set(section, Points, "0");
        document.Set(section, Played, "0");
        document.Set(section, PersonalRecord, "0");
    });
}

void DeleteProfile(const std::optional<std::string>& path, std::int32_t number, const std::function<bool()>& confirm)
{
    if (number == -1 || !confirm()) {
        return;
    }
    WithProfileText(path, [&](IniDocument& document) {
        const std::int32_t count = ProfileCount(document);
        document.Set(General, Profiles, Decimal(static_cast<std::uint32_t>(StoredCount(document)) - 1u));
        for (std::int64_t i = number; i < std::int64_t{count} - 1; ++i) {
            const std::string from = ProfileSection(static_cast<std::int32_t>(i + 1));
            const std::string to = ProfileSection(static_cast<std::int32_t>(i));
            const std::string name = document.Get(from, Name, "", ReadCapacity);
            const std::string points = document.Get(from, Points, "0", ReadCapacity);
            const std::string played = document.Get(from, Played, "0", ReadCapacity);
            const std::string record = document.Get(from, PersonalRecord, "0", ReadCapacity);
            document.Set(to, Name, name);
            document.Set(to, Points, points);
            document.Set(to, Played, played);
            document.Set(to, PersonalRecord, record);
        }
    });
}

std::string ProfileDataText(std::int32_t number)
{
    if (number == -1) {
        return {};
    }
    const std::string section = ProfileSection(number);
    std::string name, points, played, record;
    WithProfileText(FindProfileFile(), [&](IniDocument& document) {
        name = document.Get(section, Name, "", ReadCapacity);
        points = document.Get(section, Points, "", ReadCapacity);
        played = document.Get(section, Played, "", ReadCapacity);
        record = document.Get(section, PersonalRecord, "", ReadCapacity);
    });
    std::string average = "-";
    const std::uint32_t games = ParseProfileNumber(played);
    if (games != 0) {
        char text[64];
        // The documented form is "%-0.1f"; without a width the flags change nothing.
        std::snprintf(text, sizeof text, "%.1f",
                      static_cast<double>(ParseProfileNumber(points)) / static_cast<double>(games));
        average = text;
    }
    const auto line = [](std::string_view label, const std::string& value) {
        return Utf8ToCp1250(label) + value + "\r\n";
    };
    return line("Név: ", name) + line("Pont: ", points) + line("Lejátszott játékok: ", played) +
           line("Egyéni rekord: ", record) + line("Átlag: ", average);
}

void RecordFinishedGame(GameState& state)
{
    ProfileStatsRecord& stats = state.ProfileStats;
    const auto score = static_cast<std::uint32_t>(state.Score);
    const auto addGame = [score](std::uint32_t& points, std::int32_t& played, std::uint32_t& record) {
        points += score;
        played = static_cast<std::int32_t>(static_cast<std::uint32_t>(played) + 1u);
        if (score > record) {
            record = score;
        }
    };
    // No player is open (-1): there is no section to write the game into.
    const std::optional<std::string> path = state.CurrentProfile >= 0 ? FindProfileFile() : std::nullopt;
    if (!path) {
        addGame(stats.Points, stats.Played, stats.PersonalRecord);
        return;
    }
    const std::string section = ProfileSection(state.CurrentProfile);
    WithProfileText(path, [&](IniDocument& document) {
        // Start from what the file holds now, so a game another window recorded meanwhile is kept.
        if (document.HasSection(section)) {
            stats.Points = ParseProfileNumber(document.Get(section, Points, "0", ReadCapacity));
            stats.Played =
                static_cast<std::int32_t>(ParseProfileNumber(document.Get(section, Played, "0", ReadCapacity)));
            stats.PersonalRecord = ParseProfileNumber(document.Get(section, PersonalRecord, "0", ReadCapacity));
        }
        addGame(stats.Points, stats.Played, stats.PersonalRecord);
        document.Set(section, Name, TextOf(stats.Name));
        document.Set(section, Points, Decimal(stats.Points));
        document.Set(section, Played, Decimal(static_cast<std::uint32_t>(stats.Played)));
        document.Set(section, PersonalRecord, Decimal(stats.PersonalRecord));
    });
}

}  // namespace quinzola
