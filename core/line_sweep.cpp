// The scoring rule: finds, removes and pays every run of five, then checks the three per-game milestones.
#include "line_sweep.h"

#include "number_text.h"
#include "turn_events.h"

namespace quinzola {

namespace {


// One direction of the search, with the inclusive ranges of start cells whose five-cell window
// stays on the board: a start at 4 stepping +1 ends at 8, and one at row 4 stepping -1 ends at row
// 0.
struct WindowPass {
    int stepColumn;
    int stepRow;
    int firstColumn, lastColumn;
    int firstRow, lastRow;
};

// Diagonal down-right, horizontal, vertical, diagonal up-right: 140 five-cell windows in all.
constexpr WindowPass WindowPasses[] = {
    {+1, +1, 0, 4, 0, 4},
    {+1, 0, 0, 4, 0, 8},
    {0, +1, 0, 8, 0, 4},
    {+1, -1, 0, 4, 4, 8},
};

// Only marks and leaves the board alone, so crossing runs are all found whatever the order of the
// passes. A run of six is two overlapping windows that together mark six cells.
void MarkMatchingWindows(const GameState& state, RemovalMarks& marks)
{
    for (const WindowPass& pass : WindowPasses) {
        for (int c = pass.firstColumn; c <= pass.lastColumn; ++c) {
            for (int r = pass.firstRow; r <= pass.lastRow; ++r) {
                const CellCode first = state.Board[CellIndex(c, r)];
                if (first == EmptyCell) {
                    continue;
                }
                bool matches = true;
                for (int k = 1; k < RunLength && matches; ++k) {
                    matches = state.Board[CellIndex(c + k * pass.stepColumn, r + k * pass.stepRow)] == first;
                }
                if (matches) {
                    for (int k = 0; k < RunLength; ++k) {
                        marks[CellIndex(c + k * pass.stepColumn, r + k * pass.stepRow)] = 1;
                    }
                }
            }
        }
    }
}

// Counts cells, not runs: two runs of five that cross in one cell give 9, not 10.
int RemoveMarkedCells(GameState& state, const RemovalMarks& marks)
{
    int removed = 0;
    for (int i = 0; i < CellCount; ++i) {
        if (marks[i] != 0) {
            state.Board[i] = EmptyCell;
            ++removed;
        }
    }
    return removed;
}

// Each milestone sounds once per game, at the first sweep where its reference is reached.
void CheckMilestones(GameState& state, GameHooks& hooks)
{
    const ProfileStatsRecord& stats = state.ProfileStats;
    const auto score = static_cast<std::uint32_t>(state.Score);

    // Played > 0 also guards the division, which drops the fraction: 100 points in 3 games make
    // 33, so a score of 33 is enough.
    if (state.AverageReached == 0 && stats.Played > 0 &&
        stats.Points / static_cast<std::uint32_t>(stats.Played) <= score) {
        hooks.PlayCue(CueFile(TurnEvent::AverageReached));
        state.AverageReached = 1;
    }
    if (state.PersonalRecordReached == 0 && stats.Played > 0 && stats.PersonalRecord <= score) {
        hooks.PlayCue(CueFile(TurnEvent::PersonalRecordReached));
        state.PersonalRecordReached = 1;
    }
    // Needs no finished game, unlike the two above; equalling the best entry is enough.
    if (state.TableRecordReached == 0 && state.HighScoreTable[0].score <= state.Score) {
        hooks.PlayCue(CueFile(TurnEvent::TableRecordReached));
        state.TableRecordReached = 1;
    }
}

}  // namespace

// Five cells pay 10, six pay 12 and nine pay 4 * 4 * 2 + 10 = 42.
std::int32_t GainFor(int removedCount)
{
    const int beyond = removedCount - RunLength;
    return beyond * beyond * 2 + 10;
}

// Nine cells paying 42 give 4.67 each, shown as "+4.7".
void FormatGainLabel(std::int32_t gain, int removedCount, char (&label)[GainLabelSize])
{
    // The documented form is "%+-0.2g"; '-' and '0' do nothing without a width.
    CopyText(label, SignedTwoDigits(static_cast<double>(gain) / removedCount));
}

// Works from the marks alone, which carry no colour, so marked cells in line count as one run
// whatever colours they had.
std::vector<RemovedRun> RemovedRuns(const RemovalMarks& marks)
{
    // False off the board, which ends the length loop at the edge and lets a run start there.
    const auto marked = [&marks](int column, int row) { return OnBoard(column, row) && marks[CellIndex(column, row)] != 0; };
    constexpr StepOffset Directions[] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    std::vector<RemovedRun> runs;
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            for (const StepOffset step : Directions) {
                if (!marked(column, row) || marked(column - step.column, row - step.row)) {
                    continue;
                }
                int length = 1;
                while (marked(column + length * step.column, row + length * step.row)) {
                    ++length;
                }
                // Drops the short lines that marked cells form in other directions, such as the
                // single cells of a horizontal run seen vertically.
                if (length >= RunLength) {
                    runs.push_back({{static_cast<std::int8_t>(column), static_cast<std::int8_t>(row)}, step, length});
                }
            }
        }
    }
    return runs;
}

// The score is raised before its views are invalidated and before the milestones are checked, so
// both use the new total. The milestones are checked even when nothing was removed.
void SweepLines(GameState& state, GameHooks& hooks)
{
    RemovalMarks marks{};
    MarkMatchingWindows(state, marks);
    const int removed = RemoveMarkedCells(state, marks);

    // Every matching window marks five distinct cells, so the count is either 0 or at least 5.
    if (removed >= RunLength) {
        const std::int32_t gain = GainFor(removed);
        state.Score += gain;
        hooks.InvalidateScoreViews();
        state.SpawnPending = 0;
        char label[GainLabelSize];
        FormatGainLabel(gain, removed, label);
        hooks.PlayCue(CueFile(TurnEvent::Removed));
        // The board is already cleared here, so the marks are what tells the effect which cells
        // were removed. It blocks, so milestone cues follow the animation.
        hooks.ShowRemovalEffect(marks, label);
    }
    CheckMilestones(state, hooks);
}

}  // namespace quinzola
