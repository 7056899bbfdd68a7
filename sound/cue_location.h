// Where a cue's file is: a bare name is looked for in the working directory, then in the data folders.
#pragma once

#include <string>
#include <vector>

namespace quinzola {

// The path of the file, or empty when it is in none of them.
std::string LocateCue(const std::string& fileName, const std::vector<std::string>& dataFolders);

}  // namespace quinzola
