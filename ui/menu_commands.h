// The commands of the "Játék" menu, and recording the game when the desktop session ends.
#pragma once

namespace quinzola {

struct Program;

// The eight commands, NewGameCommand to ScoreDisplaySwitchCommand; other identifiers do nothing.
void MenuCommand(Program& program, int id);

// The desktop session is ending: the running game is recorded without a question, since none can be
// answered now, and counts as finished from then on.
void RecordAtSessionEnd(Program& program);

}  // namespace quinzola
