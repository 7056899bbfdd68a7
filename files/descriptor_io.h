// What the file layer's pieces share: reading and writing whole descriptors, and splitting a path.
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace quinzola {

constexpr int FileFlags = O_CLOEXEC | O_NONBLOCK;  // a pipe at the path must not block the game

// Writes all of bytes, going on after interruptions; false on any other failure (errno says why).
bool WriteAll(int fd, std::string_view bytes);
// Everything left to read, or why not (FileProblem::TooLarge beyond limit).
std::optional<std::string> ReadDescriptor(int fd, std::size_t limit, std::error_code& error);
// At most count bytes, or why not.
std::optional<std::string> ReadDescriptorPrefix(int fd, std::size_t count, std::error_code& error);
// "." for a bare name, "/" for a name in the root.
std::string DirectoryOf(const std::string& path);
std::string BaseName(const std::string& path);
// Makes a rename in the folder durable; failures are ignored (the rename itself has happened).
void SyncDirectory(const std::string& directory);

}  // namespace quinzola
