// What happens in a turn, as the rest of the program tells it apart: the core asks for a cue at each of
// these moments, and this is the one place that knows which cue stands for which.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quinzola {

enum class TurnEvent {
    Selected,               // a ball was chosen
    NoRoute,                // no free path leads to the cell clicked
    Step,                   // the walking ball moved one cell
    Removed,                // a run of five or more went
    BallDropped,            // one of the announced balls landed
    AverageReached,         // the player's average was reached this game
    PersonalRecordReached,  // the player's best game was reached
    TableRecordReached,     // the table's best score was reached
    GameOver,               // the board is full
};

// The cue the core asks for at the event: a bare file name.
const char* CueFile(TurnEvent event);
// Every cue a turn may ask for.
std::vector<std::string> AllCueFiles();
// The event a cue stands for; nothing for a cue that is no turn's.
std::optional<TurnEvent> EventOfCue(std::string_view cue);

}  // namespace quinzola
