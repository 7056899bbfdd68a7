// Reading whole files and prefixes, and the facts about a path a save needs first.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "atomic_file.h"
#include "descriptor_io.h"

namespace quinzola {

// Opens a path, checks the open descriptor and then closes it, so the file tested is the file read
// even if the name is replaced in between. The two readers turn every failure into nullopt;
// ReadProblem makes similar checks to give the reason. FinalTarget, which LockedFile and
// TemporaryPrefix use, follows links so that a later rename replaces the real file and not the
// link to it.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit)
{
    const int fd = ::open(path.c_str(), O_RDONLY | FileFlags);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> bytes;
    std::error_code ignored;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        bytes = ReadDescriptor(fd, limit, ignored);
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t count)
{
    const int fd = ::open(path.c_str(), O_RDONLY | FileFlags);
    if (fd < 0) {
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    struct stat info {};
    std::error_code ignored;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        bytes = ReadDescriptorPrefix(fd, count, ignored);
    }
    ::close(fd);
    return bytes;
}

std::error_code ReadProblem(const std::string& path, std::size_t limit)
{
    const int fd = ::open(path.c_str(), O_RDONLY | FileFlags);
    if (fd < 0) {
        // A missing file is no problem here: it gives the same empty error code as a file that
        // passes the checks.
        return errno == ENOENT ? std::error_code() : SystemError(errno);
    }
    struct stat info {};
    std::error_code problem;
    if (::fstat(fd, &info) != 0) {
        problem = SystemError(errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = MakeError(FileProblem::NotRegularFile);
    } else if (static_cast<std::size_t>(info.st_size) > limit) {
        problem = MakeError(FileProblem::TooLarge);
    }
    ::close(fd);
    return problem;
}

bool IsReplaceable(const std::string& path)
{
    struct stat info {};
    // access succeeds for root whatever the write bits say, so they are tested as well.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

std::string FinalTarget(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current;
        }
        // A link may report size 0, hence the 255. The extra byte shows a cut: for size 5 the
        // buffer is 6, so length 5 is whole and 6 may be truncated.
        std::vector<char> link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) {
            return current;
        }
        const std::string next(link.data(), static_cast<std::size_t>(length));
        // A relative link counts from the link's own folder: saves/cur pointing to a.ini gives
        // saves/a.ini.
        current = next.front() == '/' ? next : DirectoryOf(current) + "/" + next;
    }
    return current;  // a loop of links: the open that follows reports it
}

bool CreateFileLike(const std::string& path, const std::string& model)
{
    struct stat like {};
    if (::stat(model.c_str(), &like) != 0 || !S_ISREG(like.st_mode)) {
        return CreateFileIfMissing(path);
    }
    // O_EXCL keeps an existing file's owner and mode untouched; 0600 keeps the new file private
    // until they are set below.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | FileFlags, 0600);
    if (fd < 0) {
        return errno == EEXIST;  // another copy of the game made it meanwhile
    }
    // The owner can only be given away by root, the group by any member of it; what cannot be given
    // stays the player's own, as on any new file of theirs.
    [[maybe_unused]] const bool owned =
        ::fchown(fd, like.st_uid, like.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), like.st_gid) == 0;
    // Unlike the mode given to open, this one is not reduced by the umask.
    [[maybe_unused]] const bool moded = ::fchmod(fd, like.st_mode & 0777) == 0;
    ::close(fd);
    return true;
}

bool CreateFileIfMissing(const std::string& path)
{
    // Without O_TRUNC an existing file keeps its content. On failure errno must stay as open left
    // it, since LockedFile reads it.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | FileFlags, 0666);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace quinzola
