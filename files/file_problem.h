// Why a file could not be read or written, as std::error_code: an errno value or one of the game's own reasons.
#pragma once

#include <system_error>

namespace quinzola {

// Why a file could not be read or written: an errno value, or one of these.
enum class FileProblem {
    Busy = 1,            // another program held the lock for the whole wait
    NotRegularFile,      // a directory, a device, a pipe...
    TooLarge,            // beyond the reader's limit
    WritesRefused,       // the program decided not to write this file in this run
    WouldBeTooLarge,     // the save would make the file larger than its reader takes
    CountAtLimit,        // the file holds as many entries as its count can number
};
const std::error_category& FileProblemCategory();
std::error_code MakeError(FileProblem problem);
// An errno value as an error.
std::error_code SystemError(int errorNumber);

}  // namespace quinzola
