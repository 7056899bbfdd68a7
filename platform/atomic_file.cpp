// Whole-file reads, bounded advisory locks, and saves by replacement or in place on POSIX files.
#include "atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <vector>

namespace quinzola {

namespace {

// Reads whole files or prefixes under a size bound, and saves through a lock that cooperating
// writers take on the target. LockedFile follows links to the final target, opens it and polls for
// an exclusive flock; its constructor leaves either a locked descriptor or an error that later
// calls hand back. Write clears leftover temporaries, then Replace fills a new file beside the
// target and renames it over. Where the folder or the ownership forbids that, WriteInPlace
// overwrites the existing file instead.
class FileProblemCategoryImpl final : public std::error_category {
public:
    const char* name() const noexcept override { return "quinzola-file"; }
    std::string message(int value) const override
    {
        switch (static_cast<FileProblem>(value)) {
        case FileProblem::Busy:
            return "another program holds the file's lock";
        case FileProblem::NotRegularFile:
            return "not a regular file";
        case FileProblem::TooLarge:
            return "the file is too large";
        case FileProblem::WritesRefused:
            return "writing the file is refused in this run";
        case FileProblem::WouldBeTooLarge:
            return "the file would become too large to read back";
        case FileProblem::CountAtLimit:
            return "the file holds as many entries as it can count";
        }
        return "unknown file problem";
    }
};

constexpr int FileFlags = O_CLOEXEC | O_NONBLOCK;  // a pipe at the path must not block the game

// Returns false with errno still set by the failed write, which Replace passes on. A short write
// is continued: if 4 of 10 bytes go out, the view shrinks to the remaining 6.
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
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads from the descriptor's current offset to the end, so a reused descriptor must be rewound
// first.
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
        // Counts the bytes really read, so a file that grows during the read is still bounded.
        // Exactly limit bytes pass; one more fails.
        if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            error = MakeError(FileProblem::TooLarge);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// A file shorter than count is no error: the string is cut to what was read, and an empty file
// gives an empty string.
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
    prefix.resize(got);
    return prefix;
}

// "saves/a.dat" gives "saves", "/a.dat" gives "/" and a bare "a.dat" gives ".", so the result can
// always be opened as a folder.
std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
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

// A writer holds a lock on its temporary file until it has renamed it, so a temporary file whose
// lock can be taken belongs to a save that was killed.
void RemoveStaleTemporaries(const std::string& target)
{
    // readdir reports names without their folder, so only the last part of the prefix is compared.
    const std::string prefix = BaseName(TemporaryPrefix(target));
    DIR* dir = ::opendir(DirectoryOf(target).c_str());
    if (dir == nullptr) {
        return;
    }
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        // The 6 stands for the characters mkostemp puts in place of XXXXXX. For "scores.dat" the
        // prefix ".scores.dat.saving-" has 19 characters, so only names of 25 are considered.
        if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) {
            continue;
        }
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | FileFlags);
        if (fd < 0) {
            continue;
        }
        struct stat opened {};
        struct stat named {};
        // The name may have passed to another file between the open and the lock, so device and
        // inode are compared again before the name is unlinked.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == opened.st_ino &&
            named.st_dev == opened.st_dev) {
            ::unlinkat(dirFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace

const std::error_category& FileProblemCategory()
{
    // Error codes compare their categories by address, so there must be a single instance; the
    // local static is built on first use.
    static const FileProblemCategoryImpl category;
    return category;
}

std::error_code MakeError(FileProblem problem) { return {static_cast<int>(problem), FileProblemCategory()}; }

std::error_code SystemError(int errorNumber) { return {errorNumber, std::system_category()}; }

// Takes no lock. The type is checked on the open descriptor, so it is the checked file that is
// read, even if the path is renamed over meanwhile.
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

// Tells apart the failures that ReadWholeFile folds into an empty optional. A missing file counts
// as no problem, and the size is taken from fstat without reading the content.
std::error_code ReadProblem(const std::string& path, std::size_t limit)
{
    const int fd = ::open(path.c_str(), O_RDONLY | FileFlags);
    if (fd < 0) {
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

// The permission bits are tested separately because access alone would let root through.
// LockedFile::Write applies the same two tests.
bool IsReplaceable(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// Renaming over a symbolic link would replace the link itself, so saves work on the file at its
// end. A dangling link yields the path it points to, which can then be created.
std::string FinalTarget(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current;
        }
        // Some links report size 0, hence the fallback of 255. The extra byte exposes truncation:
        // for a size of 5 the buffer holds 6, and a result of 6 means the link may be longer.
        std::vector<char> link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) {
            return current;
        }
        const std::string next(link.data(), static_cast<std::size_t>(length));
        // A relative link counts from the folder of the link: "saves/a" pointing to "b" becomes
        // "saves/b".
        current = next.front() == '/' ? next : DirectoryOf(current) + "/" + next;
    }
    return current;  // a loop of links: the open that follows reports it
}

bool CreateFileIfMissing(const std::string& path)
{
    // Without O_EXCL or O_TRUNC, a file that another program creates first is simply opened and
    // keeps its content. The umask narrows 0666.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | FileFlags, 0666);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

// The temporary file shares the target's folder because rename cannot cross file systems.
// "saves/a.dat" gives "saves/.a.dat.saving-"; a bare "a.dat" gives ".a.dat.saving-".
std::string TemporaryPrefix(const std::string& path)
{
    const std::string target = FinalTarget(path);
    const std::string directory = DirectoryOf(target);
    return (directory == "." && target.find('/') == std::string::npos ? std::string() : directory + "/") + "." +
           BaseName(target) + ".saving-";
}

LockedFile::LockedFile(const std::string& path, WhenMissing missing, std::chrono::milliseconds wait)
    : target_(FinalTarget(path))
{
    struct stat existing {};
    if (missing == WhenMissing::Create && ::stat(target_.c_str(), &existing) != 0 && errno == ENOENT &&
        !CreateFileIfMissing(target_)) {
        error_ = SystemError(errno);
        return;
    }
    // One deadline covers all attempts, so reopening a replaced file does not restart the wait.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // A writer renames a new file over the old one while holding the lock on the old; a waiter that
    // then wins the lock on the old file tries again on the new one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(target_.c_str(), O_RDONLY | FileFlags);
        if (fd < 0) {
            error_ = SystemError(errno);
            return;
        }
        struct stat locked {};
        if (::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
            error_ = MakeError(FileProblem::NotRegularFile);
            ::close(fd);
            return;
        }
        // flock has no timeout, so it is polled without blocking. With a wait of 25 ms the tries
        // come at about 0, 10, 20 and 30 ms, and the last one reports Busy. A wait of zero still
        // makes one try.
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                error_ = SystemError(errno);
                ::close(fd);
                return;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                error_ = MakeError(FileProblem::Busy);
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        struct stat current {};
        // Inode numbers are unique only within one file system, so the device must match too. If
        // the path is gone, the next attempt's open reports why.
        if (::stat(target_.c_str(), &current) == 0 && locked.st_dev == current.st_dev &&
            locked.st_ino == current.st_ino) {
            fd_ = fd;
            error_.clear();
            return;
        }
        ::close(fd);
    }
    error_ = MakeError(FileProblem::Busy);
}

LockedFile::~LockedFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::optional<std::string> LockedFile::Read(std::size_t limit, std::error_code& error) const
{
    return Rewound(error) ? ReadDescriptor(fd_, limit, error) : std::nullopt;
}

std::optional<std::string> LockedFile::ReadPrefix(std::size_t count, std::error_code& error) const
{
    return Rewound(error) ? ReadDescriptorPrefix(fd_, count, error) : std::nullopt;
}

// Reads share one file offset, so each starts by going back to 0. The constructor's error is
// copied out first; it is clear when the lock was granted.
bool LockedFile::Rewound(std::error_code& error) const
{
    error = error_;
    if (fd_ < 0) {
        return false;
    }
    if (::lseek(fd_, 0, SEEK_SET) != 0) {
        error = SystemError(errno);
        return false;
    }
    return true;
}

std::error_code LockedFile::Write(std::string_view bytes)
{
    if (fd_ < 0) {
        return error_;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        return SystemError(errno);
    }
    // A file made read-only is left alone, also by root.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return SystemError(EACCES);
    }
    if (::access(target_.c_str(), W_OK) != 0) {
        return SystemError(errno);
    }
    // Only while this lock is on the current file: every live writer makes its temporary file under
    // that lock, so none can be making one now. After the rename below the lock is on the old file,
    // and the next writer may already be making its own.
    RemoveStaleTemporaries(target_);
    bool tryInPlace = false;
    // Replace sets tryInPlace only while the target is still untouched, so falling back cannot
    // damage a finished save.
    const std::error_code error = Replace(bytes, tryInPlace);
    return tryInPlace ? WriteInPlace(bytes) : error;
}

// Failures that forbid a replacement set tryInPlace and return no error; others, such as a full
// disk, are returned and leave the old file as it was.
std::error_code LockedFile::Replace(std::string_view bytes, bool& tryInPlace)
{
    struct stat file {};
    struct stat folder {};
    const std::string directory = DirectoryOf(target_);
    if (::fstat(fd_, &file) != 0 || ::stat(directory.c_str(), &folder) != 0) {
        tryInPlace = true;
        return {};
    }
    // In a sticky folder only the file's or the folder's owner may rename over the file.
    const uid_t self = ::geteuid();
    if ((folder.st_mode & S_ISVTX) != 0 && self != 0 && file.st_uid != self && folder.st_uid != self) {
        tryInPlace = true;
        return {};
    }
    // mkostemp writes the chosen name into this string, which unlink and rename then use.
    std::string name = TemporaryPrefix(target_) + "XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        tryInPlace = true;
        return {};
    }
    // The error number comes in as an argument because unlink and close may change errno.
    const auto giveUp = [&](int errorNumber) {
        ::unlink(name.c_str());
        ::close(fd);
        return SystemError(errorNumber);
    };
    ::flock(fd, LOCK_EX | LOCK_NB);
    struct stat fresh {};
    if (::fstat(fd, &fresh) != 0 ||
        ((fresh.st_uid != file.st_uid || fresh.st_gid != file.st_gid) && ::fchown(fd, file.st_uid, file.st_gid) != 0)) {
        // The new file could not be the old one's: keep the old file and write into it.
        giveUp(EPERM);
        tryInPlace = true;
        return {};
    }
    // The mode is set after the owner, since fchown can clear the set-user-ID and set-group-ID
    // bits. The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    if (::fchmod(fd, file.st_mode & 07777) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        return giveUp(errno);
    }
    if (::rename(name.c_str(), target_.c_str()) != 0) {
        const int why = errno;
        giveUp(why);
        tryInPlace = why == EPERM || why == EACCES;
        return tryInPlace ? std::error_code() : SystemError(why);
    }
    ::close(fd);
    SyncDirectory(directory);  // the rename itself becomes durable with the folder
    return {};
}

// A crash midway can leave mixed content here, unlike with Replace. The old bytes are kept in
// memory so that a failed write can be undone.
std::error_code LockedFile::WriteInPlace(std::string_view bytes)
{
    const int fd = ::open(target_.c_str(), O_RDWR | FileFlags);
    if (fd < 0) {
        return SystemError(errno);
    }
    const auto fail = [fd](int errorNumber) {
        ::close(fd);
        return SystemError(errorNumber);
    };
    std::error_code readError;
    const std::optional<std::string> old = ReadDescriptor(fd, DefaultReadLimit, readError);
    if (!old) {
        return fail(readError.value());
    }
    const auto size = static_cast<off_t>(bytes.size());
    // Room first, so a full disk stops the save before a byte of the old content is overwritten.
    if (bytes.size() > old->size()) {
        // posix_fallocate returns its error instead of setting errno. EOPNOTSUPP and EINVAL can
        // mean the file system cannot reserve, so the save goes on without it.
        const int reserved = ::posix_fallocate(fd, 0, size);
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            return fail(reserved);
        }
    }
    // Reading the old content left the offset at the end, so pwrite names its position explicitly.
    // Returns 0 or an error number; a write of zero bytes becomes ENOSPC so the loop cannot spin.
    const auto writeAt0 = [fd](std::string_view content) {
        std::size_t done = 0;
        while (done < content.size()) {
            const ssize_t written =
                ::pwrite(fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                return written < 0 ? errno : ENOSPC;
            }
            done += static_cast<std::size_t>(written);
        }
        return 0;
    };
    if (const int why = writeAt0(bytes)) {
        // Whatever part was written goes back to what it was, as far as the disk lets it.
        writeAt0(*old);
        return fail(why);
    }
    // Cuts the tail of a longer old file: 300 bytes written over 500 leave 200 to drop.
    if (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0) {
        return fail(errno);
    }
    if (::close(fd) != 0) {
        return SystemError(errno);
    }
    return {};
}

std::error_code SaveWholeFile(const std::string& path, std::string_view bytes)
{
    // The temporary LockedFile lives until the whole expression ends, so the lock covers the
    // write. If locking failed, Write returns that error.
    return LockedFile(path, WhenMissing::Create).Write(bytes);
}

}  // namespace quinzola
