// The ten best games and their file.
#include "high_score_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "atomic_file.h"

namespace quinzola {

namespace {

constexpr char EmptyEntryName[] = "<\xFCres>";  // "<üres>" in code page 1250
constexpr std::int32_t EmptyEntryScore = 10;
constexpr std::int32_t MissingTableTopScore = 100;

bool writesRefused = false;

void ResetHighScores(GameState& state)
{
    for (HighScoreEntry& entry : state.HighScoreTable) {
        CopyText(entry.name, EmptyEntryName);
        entry.score = EmptyEntryScore;
    }
}

}  // namespace


std::string EncodeHighScores(const GameState& state)
{
    std::string bytes(HighScoreFileSize, '\0');
    for (int k = 0; k < HighScoreCount; ++k) {
        const HighScoreEntry& entry = state.HighScoreTable[k];
        char* record = bytes.data() + k * HighScoreRecordSize;
        std::memcpy(record, entry.name, NameBufferSize);
        const auto score = static_cast<std::uint32_t>(entry.score);
        for (int b = 0; b < 4; ++b) {
            record[NameBufferSize + b] = static_cast<char>((score >> (8 * b)) & 0xFF);
        }
    }
    return bytes;
}

void DecodeHighScores(GameState& state, std::string_view bytes)
{
    // Overlay the bytes on the table as it stands; a short file leaves the rest as it was.
    std::string table = EncodeHighScores(state);
    std::copy_n(bytes.begin(), std::min(bytes.size(), table.size()), table.begin());
    for (int k = 0; k < HighScoreCount; ++k) {
        HighScoreEntry& entry = state.HighScoreTable[k];
        const char* record = table.data() + k * HighScoreRecordSize;
        std::memcpy(entry.name, record, NameBufferSize);
        entry.name[NameBufferSize - 1] = '\0';  // a name without its zero byte keeps its first 49 characters
        std::uint32_t score = 0;
        for (int b = 0; b < 4; ++b) {
            score |= static_cast<std::uint32_t>(static_cast<unsigned char>(record[NameBufferSize + b])) << (8 * b);
        }
        entry.score = static_cast<std::int32_t>(score);
    }
}

void LoadHighScores(GameState& state, const std::string& path)
{
    ResetHighScores(state);
    state.TopScore = MissingTableTopScore;

    // A read-only table is shown as it is; only a record then fails to be saved, and says so.
    const std::optional<std::string> bytes = ReadFilePrefix(path, HighScoreFileSize);
    if (!bytes) {
        // Never empties a file that is there but could not be read.
        CreateFileIfMissing(path);
        return;
    }
    DecodeHighScores(state, *bytes);
    CopyText(state.TopName, TextOf(state.HighScoreTable[0].name));
    state.TopScore = state.HighScoreTable[0].score;
}

void InsertHighScore(GameState& state, const char* name, std::int32_t score)
{
    auto& table = state.HighScoreTable;
    const auto lower = std::find_if(table.begin(), table.end(), [score](const HighScoreEntry& entry) {
        return entry.score < score;
    });
    if (lower == table.end()) {
        return;
    }
    std::move_backward(lower, table.end() - 1, table.end());
    HighScoreEntry entry{};
    CopyText(entry.name, name);
    entry.score = score;
    *lower = entry;
}

std::error_code SaveHighScores(GameState& state, const HighScoreEntry& record, const std::string& path)
{
    if (writesRefused) {
        return MakeError(FileProblem::WritesRefused);
    }
    LockedFile file(path, WhenMissing::Create);
    std::error_code error;
    const std::optional<std::string> bytes = file.ReadPrefix(HighScoreFileSize, error);
    if (!bytes) {
        return error;
    }
    GameState onDisk;
    ResetHighScores(onDisk);
    DecodeHighScores(onDisk, *bytes);
    InsertHighScore(onDisk, record.name, record.score);
    error = file.Write(EncodeHighScores(onDisk));
    if (!error) {
        state.HighScoreTable = onDisk.HighScoreTable;
    }
    return error;
}

// Only the first 540 bytes are ever read, so no size is too large.
std::error_code HighScoreFileProblem(const std::string& path) { return ReadProblem(path, SIZE_MAX); }

bool HighScoreFileReadOnly(const std::string& path)
{
    return !HighScoreFileProblem(path) && ReadFilePrefix(path, 1) && !IsReplaceable(path);
}

void RefuseHighScoreWrites(bool refused) { writesRefused = refused; }

std::string HighScoresText(const GameState& state, const std::function<std::string(std::string_view)>& shownName)
{
    std::string text;
    for (const HighScoreEntry& entry : state.HighScoreTable) {
        text.append(shownName ? shownName(TextOf(entry.name)) : std::string(TextOf(entry.name))).append(10, ' ').append(std::to_string(entry.score)).append("\n");
    }
    return text;
}

}  // namespace quinzola
