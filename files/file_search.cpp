// Finding a file by bare name along the search path.
#include "file_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace quinzola {

// Builds a list of folders, the program's own, the current one and those of PATH, and returns the
// first joined path that IsRegularFile accepts. A folder that could not be determined is an empty
// string in that list and is skipped when the list is walked, so one failed lookup does not stop
// the search.
bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

std::string CurrentDirectory()
{
    std::vector<char> buffer(4096);
    return ::getcwd(buffer.data(), buffer.size()) != nullptr ? std::string(buffer.data()) : std::string();
}

}  // namespace

std::string ProgramDirectory()
{
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) {
        return {};
    }
    // readlink writes no terminating null, so the length it returned bounds the text.
    const std::string program(buffer.data(), static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    // "/opt/q/game" gives "/opt/q", while "/game" keeps its slash and gives "/", because an empty
    // text means no folder.
    return slash == std::string::npos ? std::string() : program.substr(0, slash == 0 ? 1 : slash);
}

std::optional<std::string> SearchPath(std::string_view fileName)
{
    std::vector<std::string> directories{ProgramDirectory(), CurrentDirectory()};
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest(path);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            // An empty PATH entry means the current directory, which was searched already.
            if (!entry.empty()) {
                directories.emplace_back(entry);
            }
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    for (const std::string& directory : directories) {
        if (directory.empty()) {
            continue;
        }
        const std::string candidate =
            directory.back() == '/' ? directory + std::string(fileName) : directory + "/" + std::string(fileName);
        if (IsRegularFile(candidate)) {
            if (candidate.size() > MaxSearchPathLength) {
                // An overlong first match ends the search; later folders are not tried.
                return std::nullopt;
            }
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace quinzola
