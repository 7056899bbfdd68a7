// The bounded exclusive lock on a file to be saved, reads under it, and the choice of write path.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "atomic_file.h"
#include "descriptor_io.h"
#include "stale_temporaries.h"

namespace quinzola {

LockedFile::LockedFile(const std::string& path, WhenMissing missing, std::chrono::milliseconds wait)
    : target_(FinalTarget(path))
{
    struct stat existing {};
    if (missing == WhenMissing::Create && ::stat(target_.c_str(), &existing) != 0 && errno == ENOENT &&
        !CreateFileIfMissing(target_)) {
        error_ = SystemError(errno);
        return;
    }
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
    const std::error_code error = Replace(bytes, tryInPlace);
    return tryInPlace ? WriteInPlace(bytes) : error;
}

std::error_code SaveWholeFile(const std::string& path, std::string_view bytes)
{
    return LockedFile(path, WhenMissing::Create).Write(bytes);
}

}  // namespace quinzola
