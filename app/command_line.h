// What the program is asked on its command line: --help and --version are answered without a window.
#pragma once

namespace quinzola {

// Answers --help and --version (exit code 0) and refuses an unknown option or argument with a short
// error (exit code 2), before any window system is needed. Returns the exit code, or -1 to start the
// game. Qt's own options (-platform, -style and the like) are left to the application.
int AnswerCommandLine(int argc, char** argv);

}  // namespace quinzola
