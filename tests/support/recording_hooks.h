// A GameHooks that logs every call in order and returns at once; a random source that plays a script.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game_hooks.h"
#include "game_state.h"
#include "random_source.h"

namespace quinzola::testing {

class RecordingHooks : public GameHooks {
public:
    explicit RecordingHooks(GameState& state) : state_(state) {}

    void PlayCue(const char* fileName) override;
    void ShowRemovalEffect(const RemovalMarks& marks, const char* gainLabel) override;
    void InvalidateScoreViews() override { Log("InvalidateScoreViews"); }
    void DrawBoardNow() override { Log("DrawBoardNow"); }
    void DrawPreviewNow() override { Log("DrawPreviewNow"); }
    void ShowMoveStep() override { Log("ShowMoveStep"); }
    void RepaintAll() override { Log("RepaintAll"); }
    void InvalidateBoard() override { Log("InvalidateBoard"); }
    void Pause(std::uint32_t milliseconds) override { Log("Pause " + std::to_string(milliseconds)); }
    void LoadHighScores() override;
    void AskRecordName() override;
    void InsertHighScore(const char* name, std::int32_t score) override;
    void ShowHighScores() override { Log("ShowHighScores"); }
    void SaveHighScores() override { Log("SaveHighScores"); }
    void RecordFinishedGame() override { Log("RecordFinishedGame"); }

    // Only the calls whose text starts with prefix, e.g. "PlayCue".
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
    void Clear() { calls.clear(); }

    std::vector<std::string> calls;
    std::string typedRecordName = "Tester";
    std::function<void()> onLoadHighScores;
    // Board and marks as the removal effect saw them, one entry per effect.
    std::vector<std::string> boardsAtEffect;
    std::vector<RemovalMarks> marksAtEffect;

private:
    void Log(std::string call) { calls.push_back(std::move(call)); }
    GameState& state_;
};

// Plays back a list of numbers; running out is a test failure, never a silent default.
class ScriptedRandom : public RandomSource {
public:
    void SeedFromClock() override { ++seedCount; }
    int Next() override;

    ScriptedRandom& Numbers(std::initializer_list<int> numbers);
    // One drop attempt: column then row.
    ScriptedRandom& Cell(int column, int row) { return Numbers({column, row}); }
    // One opening-ball attempt: column, row, colour.
    ScriptedRandom& Ball(int column, int row, int color) { return Numbers({column, row, color}); }
    std::size_t Remaining() const { return script_.size(); }

    int seedCount = 0;

private:
    std::deque<int> script_;
};

}  // namespace quinzola::testing
