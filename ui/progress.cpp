// The "Fejlődésem" command.
#include "progress.h"

#include "code_page_1250.h"
#include "game_history.h"
#include "program.h"

namespace quinzola {

std::string HistoryFile(const Program& program)
{
    return HistoryPathBeside(program.profiles.ForRecording().value_or(program.profiles.CreatePath()));
}

void ShowProgress(Program& program)
{
    if (!program.progress) {
        program.progress = std::make_unique<ProgressWindow>();
    }
    program.progress->Show(ReadHistory(HistoryFile(program), Cp1250ToUtf8(TextOf(program.state.ProfileStats.Name))));
    program.progress->show();
    program.progress->raise();
}

void RefreshProgress(Program& program)
{
    if (program.progress && program.progress->isVisible()) {
        ShowProgress(program);
    }
}

}  // namespace quinzola
