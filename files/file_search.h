// Finding a file by bare name the way the game's design expects: the program's own directory,
// then the current directory, then each directory of PATH.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quinzola {

constexpr std::size_t MaxSearchPathLength = 255;

// The full path of the first regular file found; a path longer than 255 characters counts as not found.
std::optional<std::string> SearchPath(std::string_view fileName);

// True for a regular file (or a link to one); false for a directory, a device, or nothing.
bool IsRegularFile(const std::string& path);

// The directory that holds the running program.
std::string ProgramDirectory();

}  // namespace quinzola
