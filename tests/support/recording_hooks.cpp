// The recording hooks and the scripted random source of the core tests.
#include "recording_hooks.h"

#include <cstring>
#include <stdexcept>

#include "board_text.h"

namespace quinzola::testing {

void RecordingHooks::PlayCue(const char* fileName) { Log(std::string("PlayCue ") + fileName); }

void RecordingHooks::ShowRemovalEffect(const RemovalMarks& marks, const char* gainLabel)
{
    Log(std::string("ShowRemovalEffect ") + gainLabel);
    // The board is turned into text now, since state_ is a live reference that later moves change;
    // entry i here pairs with entry i of marksAtEffect.
    boardsAtEffect.push_back(BoardText(state_));
    marksAtEffect.push_back(marks);
}

void RecordingHooks::LoadHighScores()
{
    Log("LoadHighScores");
    // An empty std::function throws when called, so the callback is optional; it runs after the
    // call is logged.
    if (onLoadHighScores) {
        onLoadHighScores();
    }
}

void RecordingHooks::AskRecordName()
{
    Log("AskRecordName");
    // Stands in for the player's typing: the name is in the state before this returns.
    CopyText(state_.RecordName, typedRecordName);
}

void RecordingHooks::InsertHighScore(const char* name, std::int32_t score)
{
    Log("InsertHighScore " + std::string(name) + " " + std::to_string(score));
}

std::vector<std::string> RecordingHooks::CallsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> matching;
    for (const std::string& call : calls) {
        // Searching backwards from position 0 can match only at the start, so "PlayCue" finds
        // "PlayCue move.wav"; an empty prefix matches every call.
        if (call.rfind(prefix, 0) == 0) {
            matching.push_back(call);
        }
    }
    return matching;
}

int ScriptedRandom::Next()
{
    // front() on an empty deque is undefined, so this check must come first.
    if (script_.empty()) {
        throw std::logic_error("random script exhausted");
    }
    const int next = script_.front();
    script_.pop_front();
    return next;
}

ScriptedRandom& ScriptedRandom::Numbers(std::initializer_list<int> numbers)
{
    // Appends, so chained calls queue up: Cell(8, 8).Cell(0, 8) plays 8, 8, 0, 8.
    script_.insert(script_.end(), numbers);
    return *this;
}

}  // namespace quinzola::testing
