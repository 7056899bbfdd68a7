// The one process-wide record of the running game, its player and table records, and the board's constants.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quinzola {

constexpr int BoardSize = 9;
constexpr int CellCount = BoardSize * BoardSize;
constexpr int CellPixels = 32;
constexpr int BoardPixels = BoardSize * CellPixels;
constexpr int BallColorCount = 7;
constexpr int HighScoreCount = 10;
constexpr int NameBufferSize = 50;
constexpr int TopNameBufferSize = 30;
constexpr int PathBufferSize = CellCount;

using CellCode = std::uint8_t;
constexpr CellCode EmptyCell = 255;

enum Direction : std::uint8_t { Up = 0, Right = 1, Down = 2, Left = 3 };

struct StepOffset {
    int column;
    int row;
};

// Indexed by Direction.
constexpr std::array<StepOffset, 4> DirectionSteps{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

constexpr int CellIndex(int column, int row) { return column * BoardSize + row; }
constexpr bool OnBoard(int column, int row)
{
    return column >= 0 && column < BoardSize && row >= 0 && row < BoardSize;
}

// Copies text into a fixed buffer, cut to fit its terminator, with zeros after it.
template <std::size_t N>
void CopyText(char (&buffer)[N], std::string_view text)
{
    std::memset(buffer, 0, N);
    std::memcpy(buffer, text.data(), std::min(text.size(), N - 1));
}

// The text held in a fixed buffer, up to its terminator or its end.
template <std::size_t N>
std::string_view TextOf(const char (&buffer)[N])
{
    return std::string_view(buffer, ::strnlen(buffer, N));
}

struct CellPos {
    std::int8_t column = -1;
    std::int8_t row = -1;
};

struct ProfileStatsRecord {
    char Name[NameBufferSize] = {};
    std::uint32_t Points = 0;
    std::int32_t Played = 0;
    std::uint32_t PersonalRecord = 0;
};

struct HighScoreEntry {
    char name[NameBufferSize] = {};
    std::int32_t score = 0;
};

struct BoardOriginPoint {
    std::int32_t BoardX = 0;
    std::int32_t BoardY = 0;
};

struct GameState {
    std::array<CellCode, CellCount> Board{};
    CellPos Selection{};
    std::array<CellCode, 3> NextBalls{};
    std::int32_t Score = 1;
    std::uint8_t SpawnPending = 0;
    int GameOver = 0;
    int AverageReached = 0;
    int PersonalRecordReached = 0;
    int TableRecordReached = 0;
    std::array<std::uint8_t, CellCount> Visited{};
    std::array<std::uint8_t, PathBufferSize> PathBuffer{};
    std::int32_t MaxDepth = 0;
    int SoundOff = 0;
    int ShowScoreBar = 1;

    std::int32_t CurrentProfile = -1;
    ProfileStatsRecord ProfileStats{};
    std::array<HighScoreEntry, HighScoreCount> HighScoreTable{};
    std::int32_t TopScore = 1;
    char TopName[TopNameBufferSize] = "Senki";
    char RecordName[NameBufferSize] = {};

    BoardOriginPoint BoardOrigin{};
};

// Board origin for a client area of the given size: the board is centred, halves truncate.
constexpr BoardOriginPoint BoardOriginFor(int clientWidth, int clientHeight)
{
    return {clientWidth / 2 - BoardPixels / 2, clientHeight / 2 - BoardPixels / 2};
}

}  // namespace quinzola
