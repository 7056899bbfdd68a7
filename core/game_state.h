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

// Everything about the one running game, its player and the table. The program owns exactly one; core
// functions take it by reference. The start values are those of a fresh process, before the first new
// game (which runs before the main window exists) overwrites most of them.
struct GameState {
    // The turn. Written by the core: new game (ball_placement), the click (turn_controller), the sweep.
    std::array<CellCode, CellCount> Board{};  // index CellIndex(column, row); EmptyCell or a colour 0..6
    CellPos Selection{};                      // the selected ball; column -1 for none
    std::array<CellCode, 3> NextBalls{};      // the preview: the colours of the next three drops, in order
    std::int32_t Score = 1;                   // the running game's score; a new game sets 0
    // 1: the next placement step really drops the preview balls; 0: it skips once. A sweep that removes a
    // run clears it, so a move that scores gets no drop; the skipping step, a new game and the end of
    // every move set it again.
    std::uint8_t SpawnPending = 0;
    // 1: the board filled up and this game is already in the player's statistics, so the menu's New,
    // Exit and player change record nothing more. Set at game end, cleared by the next move and by "Új".
    int GameOver = 0;
    // The three once-per-game milestones of the sweep (their cues play the first time only).
    int AverageReached = 0;
    int PersonalRecordReached = 0;
    int TableRecordReached = 0;

    // The route search's scratch space, written only by FindPath and read by the walk.
    std::array<std::uint8_t, CellCount> Visited{};          // cells the search has entered, as Board
    std::array<std::uint8_t, PathBufferSize> PathBuffer{};  // one Direction per depth of the route found
    // The deepest depth at which the search recorded a step: the route is PathBuffer[0 .. MaxDepth].
    std::int32_t MaxDepth = 0;

    // The menu's two switches (107 and 108), not stored between runs.
    int SoundOff = 0;      // 1: no cue plays
    int ShowScoreBar = 1;  // 1: the right-hand score box and bar are drawn

    // The player. Set by the player dialog (CurrentProfile, ProfileStats on "Megnyit") and by recording a
    // finished game; read by the milestones and the statistics lines.
    std::int32_t CurrentProfile = -1;  // the opened player's number in profiles.ini; -1 before one is opened
    ProfileStatsRecord ProfileStats{};

    // The table. Loaded at every new game; a qualifying game inserts into it and saves it.
    std::array<HighScoreEntry, HighScoreCount> HighScoreTable{};  // entry 0 the best
    std::int32_t TopScore = 1;                                     // the bars' reference: entry 0 at the last load
    char TopName[TopNameBufferSize] = "Senki";                     // written under the left bar
    char RecordName[NameBufferSize] = {};                          // typed in the record dialog

    // The geometry. The window procedure sets BoardOrigin from the client size before every message; the
    // core maps clicks and the view draws the cross and the removal effect with it. The view's stored
    // board rectangle (BoardRect) follows it after every message.
    BoardOriginPoint BoardOrigin{};
};

// Board origin for a client area of the given size: the board is centred, halves truncate.
constexpr BoardOriginPoint BoardOriginFor(int clientWidth, int clientHeight)
{
    return {clientWidth / 2 - BoardPixels / 2, clientHeight / 2 - BoardPixels / 2};
}

}  // namespace quinzola
