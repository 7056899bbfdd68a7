// The players and their statistics in profiles.ini.
#include "profile_store.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>

#include "atomic_file.h"
#include "number_text.h"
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

bool writesRefused = false;

// Why the scrambled bytes cannot be taken for the file's text: too many lines for any real file.
std::error_code DamageProblem(const std::string& scrambled)
{
    const char scrambledNewline = static_cast<char>('\n' ^ ProfileScrambleKey);
    const auto lines = static_cast<std::size_t>(std::count(scrambled.begin(), scrambled.end(), scrambledNewline));
    return lines > ProfileLineLimit ? MakeError(FileProblem::TooLarge) : std::error_code();
}

// Runs a read-only operation on the plain text of the file, without waiting for a lock: saves replace
// the file whole or write it in one call, so a reader sees one save or the next. Without a readable
// file the operation sees no players; a read-only one shows its players all the same.
void ReadProfileText(const std::optional<std::string>& path, const std::function<void(IniDocument&)>& operation)
{
    std::optional<std::string> scrambled;
    if (path) {
        scrambled = ReadWholeFile(*path, ProfileFileLimit);
    }
    if (!scrambled || DamageProblem(*scrambled)) {
        IniDocument nothing;
        operation(nothing);
        return;
    }
    IniDocument document(ScrambleBytes(*scrambled, ProfileScrambleKey));
    operation(document);
}

// Runs operation on the plain text of the file under the exclusive lock, and writes the text back,
// scrambled, when the operation changed it. Nothing is written unless the whole file could be read,
// the operation agreed, and the result can be read back.
std::error_code ChangeProfileText(const std::string& path,
                                  const std::function<std::error_code(IniDocument&)>& operation)
{
    if (writesRefused) {
        return MakeError(FileProblem::WritesRefused);
    }
    LockedFile file(path);
    std::error_code error;
    const std::optional<std::string> scrambled = file.Read(ProfileFileLimit, error);
    if (!scrambled) {
        return error;
    }
    if (const std::error_code damage = DamageProblem(*scrambled)) {
        return damage;
    }
    IniDocument document(ScrambleBytes(*scrambled, ProfileScrambleKey));
    if (const std::error_code refused = operation(document)) {
        return refused;
    }
    if (!document.Modified()) {
        return {};
    }
    const std::string changed = ScrambleBytes(document.Text(), ProfileScrambleKey);
    // A file the next start would refuse is no save.
    if (changed.size() > ProfileFileLimit || DamageProblem(changed)) {
        return MakeError(FileProblem::WouldBeTooLarge);
    }
    return file.Write(changed);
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

std::optional<std::string> ProfileLocation::Find() const
{
    if (!fixed) {
        return FindProfileFile();
    }
    std::error_code unreachable;  // a folder that cannot be looked into holds no file either
    return std::filesystem::exists(*fixed, unreachable) ? fixed : std::nullopt;
}

std::string ProfileLocation::CreatePath() const { return fixed.value_or(std::string(ProfileFileName)); }

std::error_code ProfileFileProblem(const std::optional<std::string>& path)
{
    if (!path) {
        return {};
    }
    if (const std::error_code problem = ReadProblem(*path, ProfileFileLimit)) {
        return problem;
    }
    const std::optional<std::string> scrambled = ReadWholeFile(*path, ProfileFileLimit);
    return scrambled ? DamageProblem(*scrambled) : std::error_code();
}

bool ProfileFileReadOnly(const std::optional<std::string>& path)
{
    return path && !ProfileFileProblem(path) && ReadWholeFile(*path, ProfileFileLimit) && !IsReplaceable(*path);
}

void RefuseProfileWrites(bool refused) { writesRefused = refused; }

bool ProfileWritesRefused() { return writesRefused; }

std::vector<std::string> ListProfileNames(const std::optional<std::string>& path)
{
    std::vector<std::string> names;
    ReadProfileText(path, [&names](IniDocument& document) {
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
    ReadProfileText(path, [&](IniDocument& document) {
        CopyText(stats.Name, document.Get(section, Name, "", sizeof stats.Name));
        stats.Points = ParseProfileNumber(document.Get(section, Points, "0", ReadCapacity));
        stats.Played = static_cast<std::int32_t>(ParseProfileNumber(document.Get(section, Played, "0", ReadCapacity)));
        stats.PersonalRecord = ParseProfileNumber(document.Get(section, PersonalRecord, "0", ReadCapacity));
    });
}

std::error_code CreateProfile(const std::optional<std::string>& path, std::string_view name)
{
    if (!path) {
        return SystemError(ENOENT);  // nowhere to store the player
    }
    return ChangeProfileText(*path, [&](IniDocument& document) {
        const auto count = static_cast<std::uint32_t>(StoredCount(document));
        // One more would wrap the count, and the list would show nobody.
        if (count >= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
            return MakeError(FileProblem::CountAtLimit);
        }
        document.Set(General, Profiles, Decimal(count + 1u));
        const std::string section = ProfileSection(static_cast<std::int32_t>(count));
        document.Set(section, Name, name);
        document.Set(section, Points, "0");
        document.Set(section, Played, "0");
        document.Set(section, PersonalRecord, "0");
        return std::error_code();
    });
}

std::error_code DeleteProfile(const std::optional<std::string>& path, std::int32_t number,
                              const std::function<bool()>& confirm)
{
    if (number == -1 || !confirm() || !path) {
        return {};
    }
    return ChangeProfileText(*path, [&](IniDocument& document) {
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
        return std::error_code();
    });
}

std::string ProfileDataText(const std::optional<std::string>& path, std::int32_t number, const DataLabels& labels)
{
    if (number == -1) {
        return {};
    }
    const std::string section = ProfileSection(number);
    std::string name, points, played, record;
    ReadProfileText(path, [&](IniDocument& document) {
        name = document.Get(section, Name, "", ReadCapacity);
        points = document.Get(section, Points, "", ReadCapacity);
        played = document.Get(section, Played, "", ReadCapacity);
        record = document.Get(section, PersonalRecord, "", ReadCapacity);
    });
    const std::string average =
        AverageText(static_cast<double>(ParseProfileNumber(points)), static_cast<double>(ParseProfileNumber(played)));
    const auto line = [](const std::string& label, const std::string& value) { return label + value + "\r\n"; };
    return line(labels.name, name) + line(labels.points, points) + line(labels.played, played) +
           line(labels.record, record) + line(labels.average, average);
}

std::error_code RecordFinishedGame(GameState& state, const std::optional<std::string>& file)
{
    ProfileStatsRecord& stats = state.ProfileStats;
    const ProfileStatsRecord before = stats;
    const auto score = static_cast<std::uint32_t>(state.Score);
    const auto addGame = [score](std::uint32_t& points, std::int32_t& played, std::uint32_t& record) {
        points += score;
        played = static_cast<std::int32_t>(static_cast<std::uint32_t>(played) + 1u);
        if (score > record) {
            record = score;
        }
    };
    // No player is open (-1): there is no section to write the game into.
    if (state.CurrentProfile < 0) {
        addGame(stats.Points, stats.Played, stats.PersonalRecord);
        return {};
    }
    // The player was opened from a file that is gone now: the game reaches no disk.
    if (!file) {
        return SystemError(ENOENT);
    }
    const std::optional<std::string>& path = file;
    const std::string section = ProfileSection(state.CurrentProfile);
    const std::error_code error = ChangeProfileText(*path, [&](IniDocument& document) {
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
        return std::error_code();
    });
    // A game that did not reach the file is not counted on screen either; a retry starts from here again.
    if (error) {
        stats = before;
    }
    return error;
}

}  // namespace quinzola
