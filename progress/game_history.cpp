// Writing and reading the history of finished games.
#include "game_history.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "atomic_file.h"
#include "line_sweep.h"

namespace quinzola {

namespace {

// Far beyond a lifetime of games (a line is under 100 bytes); what lies beyond is not read.
constexpr std::size_t HistoryReadLimit = 64 * 1024 * 1024;

// Positions double as GameEnding values: HistoryLine indexes this array with the enum and
// ParseHistoryLine casts the found position back. Reordering entries gives stored games another
// ending, and renaming one makes the lines already written with it unreadable.
constexpr std::array<std::string_view, 5> EndingNames{"board-full", "new-game", "exit", "player-change", "session-end"};

// Tabs separate fields and line breaks separate games, so each such byte in free text becomes one
// space; a player "A\tB" is stored as "A B" and the field count holds.
std::string OneLine(std::string_view text)
{
    std::string line(text);
    for (char& ch : line) {
        if (ch == '\t' || ch == '\n' || ch == '\r') {
            ch = ' ';
        }
    }
    return line;
}

// The number must fill the entire field: "12x", " 12", "+12", an empty field and a value too large
// for Number all fail. After "12x" value already holds 12, so callers must not use it when this
// returns false.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Empty fields are kept, so "a\t\tb" gives three and an empty line gives one. The views point into
// line and live no longer than its text.
std::vector<std::string_view> Split(std::string_view line, char separator)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

}  // namespace

std::string HistoryPathBeside(const std::string& profilesPath)
{
    const std::size_t slash = profilesPath.rfind('/');
    return slash == std::string::npos ? std::string(HistoryFileName)
                                      : profilesPath.substr(0, slash + 1) + std::string(HistoryFileName);
}

// ParseHistoryLine rejects this line because "score" is not a number, so readers need no special
// case for it and ForgetPlayer keeps it.
std::string HistoryHeader()
{
    return "ended\tplayer\tscore\tending\tmoves\tremoved-in-5\tremoved-in-6\tremoved-in-7\tremoved-in-8\t"
           "removed-in-9-or-more\tseconds\n";
}

// The order of fields here is the order of indexes in ParseHistoryLine: 0 to 4, then the removal
// counts from 5, then seconds at 10. Change both together, along with the header.
std::string HistoryLine(const GameRecord& game)
{
    std::string line = OneLine(game.endedAt) + '\t' + OneLine(game.player) + '\t' + std::to_string(game.score) + '\t' +
                       std::string(EndingNames[static_cast<std::size_t>(game.ending)]) + '\t' +
                       std::to_string(game.moves);
    for (const std::int32_t removed : game.removedByLength) {
        line += '\t' + std::to_string(removed);
    }
    return line + '\t' + std::to_string(game.seconds) + '\n';
}

std::optional<GameRecord> ParseHistoryLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    const std::vector<std::string_view> fields = Split(line, '\t');
    // Five leading fields, five removal counts and the seconds make 11; checking this first keeps
    // the indexing below in range. An empty player name passes, an empty end time does not.
    if (fields.size() != 11 || fields[0].empty() || line.find('\r') != std::string_view::npos) {
        return std::nullopt;
    }
    GameRecord game;
    game.endedAt = fields[0];
    game.player = fields[1];
    const auto ending = std::find(EndingNames.begin(), EndingNames.end(), fields[3]);
    if (!ParseNumber(fields[2], game.score) || ending == EndingNames.end() || !ParseNumber(fields[4], game.moves) ||
        !ParseNumber(fields[10], game.seconds)) {
        return std::nullopt;
    }
    game.ending = static_cast<GameEnding>(ending - EndingNames.begin());
    for (int k = 0; k < LineLengthBuckets; ++k) {
        if (!ParseNumber(fields[5 + k], game.removedByLength[k])) {
            return std::nullopt;
        }
    }
    return game;
}

std::vector<GameRecord> GamesOf(std::string_view text, std::string_view player)
{
    std::vector<GameRecord> games;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (std::optional<GameRecord> game = ParseHistoryLine(text.substr(start, end - start));
            game && game->player == player) {
            games.push_back(std::move(*game));
        }
        // For a last line without a newline, end is text.size(), so start passes the end and the
        // loop stops.
        start = end + 1;
    }
    return games;
}

std::vector<GameRecord> ReadHistory(const std::string& path, std::string_view player)
{
    // Whole as a rule; a file beyond the limit is read up to it.
    std::optional<std::string> text = ReadWholeFile(path, HistoryReadLimit);
    // Only a file that is too large is read in part; after another failure the player simply has
    // no games.
    if (!text && ReadProblem(path, HistoryReadLimit) == MakeError(FileProblem::TooLarge)) {
        text = ReadFilePrefix(path, HistoryReadLimit);
    }
    return text ? GamesOf(*text, player) : std::vector<GameRecord>();
}

// The new line is added by rewriting the whole text. One lock spans the read and the write, so a
// game appended by another holder of the lock in between is not lost, and a failed read writes
// nothing.
std::error_code AppendGame(const std::string& path, const GameRecord& game, const std::string& like)
{
    if (!like.empty() && !CreateFileLike(FinalTarget(path), like)) {
        return SystemError(errno);
    }
    LockedFile file(path, WhenMissing::Create);
    std::error_code error;
    std::optional<std::string> text = file.Read(HistoryReadLimit, error);
    if (!text) {
        return error;
    }
    if (text->empty()) {
        *text = HistoryHeader();
    } else if (text->back() != '\n') {
        *text += '\n';  // a line cut short stays apart from the new one
    }
    *text += HistoryLine(game);
    return file.Write(*text);
}

std::error_code ForgetPlayer(const std::string& path, std::string_view player)
{
    if (!ReadFilePrefix(path, 1)) {
        return {};  // no history, nothing to forget
    }
    LockedFile file(path);
    std::error_code error;
    const std::optional<std::string> text = file.Read(HistoryReadLimit, error);
    if (!text) {
        return error;
    }
    std::string kept;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        // Unlike in GamesOf, end lies past the newline, so kept lines are copied byte for byte
        // with their endings.
        end = end == std::string::npos ? text->size() : end + 1;
        const std::string_view line(text->data() + start, end - start);
        const std::optional<GameRecord> game = ParseHistoryLine(line.substr(0, line.find('\n')));
        // Lines that do not parse, such as the header or damaged ones, belong to nobody and stay.
        if (!game || game->player != player) {
            kept += line;
        }
        start = end;
    }
    // Lines are only ever dropped, so an equal size means that the player had none and the write
    // can be skipped.
    return kept.size() == text->size() ? std::error_code() : file.Write(kept);
}

std::array<std::int32_t, LineLengthBuckets> RemovedByLength(const RemovalMarks& marks)
{
    std::array<std::int32_t, LineLengthBuckets> removed{};
    for (const RemovedRun& run : RemovedRuns(marks)) {
        // Adds the run's length, not 1, so two runs of 5 put 10 in the first bucket. Longer runs
        // share the last bucket: with a RunLength of 5 and five buckets, 7 goes to index 2, while
        // 12 is capped at 9 and goes to index 4.
        removed[std::min(run.length, RunLength + LineLengthBuckets - 1) - RunLength] += run.length;
    }
    return removed;
}

std::string LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    std::string stamp(text, length);
    // strftime returns 0 when the text does not fit; the check keeps size() - 2 from wrapping
    // below zero on such an empty stamp.
    if (stamp.size() >= 5) {
        stamp.insert(stamp.size() - 2, ":");  // +0100 -> +01:00, as ISO 8601 writes it
    }
    return stamp;
}

}  // namespace quinzola
