// Playing a turn ahead of time.
#include "foretold_turn.h"

#include "turn_controller.h"
#include "turn_narration.h"

namespace quinzola {

namespace {

// Hears what a turn asks for, and does none of it.
class Unseen final : public GameHooks {
public:
    // Holds both by reference: state must be the very copy the click is played on, so each hook
    // narrates the game as it stands at that moment.
    Unseen(const GameState& state, TurnNarration& narration) : state_(state), narration_(narration) {}

    // The record dialog takes the focus, and Orca would cut a text told before it.
    bool AsksForName() const { return asksForName_; }

    void PlayCue(const char* fileName) override
    {
        // A cue that stands for no turn event is passed over.
        if (const std::optional<TurnEvent> event = EventOfCue(fileName)) {
            narration_.Happened(state_, *event);
        }
    }
    void ShowRemovalEffect(const RemovalMarks& marks, const char*) override { narration_.LinesRemoved(state_, marks); }
    void DrawBoardNow() override { narration_.BoardDrawn(state_); }
    void LoadHighScores() override {}
    void InvalidateScoreViews() override {}
    void DrawPreviewNow() override {}
    void ShowMoveStep() override {}
    void RepaintAll() override {}
    void InvalidateBoard() override {}
    // Returns at once, so the turn played ahead costs no waiting time.
    void Pause(std::uint32_t) override {}
    void AskRecordName() override { asksForName_ = true; }
    void InsertHighScore(const char*, std::int32_t) override { narration_.EnteredTable(); }
    void ShowHighScores() override {}
    void SaveHighScores() override {}
    void RecordFinishedGame() override {}

private:
    const GameState& state_;
    TurnNarration& narration_;
    bool asksForName_ = false;
};

}  // namespace

int RepeatedDraws::Next()
{
    // After three draws and a Rewind, next_ is 0 and the size 3: three calls repeat, the fourth
    // asks the source and is stored too.
    if (next_ == drawn_.size()) {
        drawn_.push_back(source_.Next());
    }
    return drawn_[next_++];
}

QString ForetellTurn(const GameState& state, RepeatedDraws& draws, CellPos target, std::uint16_t x, std::uint16_t y)
{
    GameState ahead = state;
    TurnNarration narration;
    Unseen hooks(ahead, narration);
    // Begin gets the copy before the click changes it, End afterwards.
    narration.Begin(ahead, target);
    HandleBoardClick(ahead, hooks, draws, x, y);
    // Nothing empties drawn_, so this returns to the first number ever drawn: use a new
    // RepeatedDraws for each turn.
    draws.Rewind();
    QString text = narration.End(ahead);
    return hooks.AsksForName() ? QString() : text;
}

}  // namespace quinzola
