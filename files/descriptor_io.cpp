// Whole reads and writes of descriptors, and path pieces.
#include "descriptor_io.h"

#include <unistd.h>

#include <cerrno>

#include "file_problem.h"

namespace quinzola {

// Loops around POSIX read and write, because one call may move fewer bytes than asked or be
// interrupted by a signal. The readers report failure through error, while WriteAll leaves the
// reason in errno, to be fetched before another call changes it. The path helpers work on the text
// alone and do not touch the disk.
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // After a partial write only the unwritten rest is offered again.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::optional<std::string> ReadDescriptor(int fd, std::size_t limit, std::error_code& error)
{
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = SystemError(errno);
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        // Checked before appending, so the result never exceeds limit; exactly limit bytes are
        // accepted.
        if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            error = MakeError(FileProblem::TooLarge);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

std::optional<std::string> ReadDescriptorPrefix(int fd, std::size_t count, std::error_code& error)
{
    std::string prefix(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd, prefix.data() + got, count - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = SystemError(errno);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    // A file shorter than count ends the loop early; this cuts off the unused zero padding.
    prefix.resize(got);
    return prefix;
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // "/a" gives "/", since cutting at slash 0 would leave an empty string; "a/b" gives "a".
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SyncDirectory(const std::string& directory)
{
    const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace quinzola
