// The two ways a locked file gets its new bytes: replacement by a renamed temporary file, or in place.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "atomic_file.h"
#include "descriptor_io.h"
#include "stale_temporaries.h"

namespace quinzola {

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
    std::string name = TemporaryPrefix(target_) + "XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        tryInPlace = true;
        return {};
    }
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

std::error_code LockedFile::WriteInPlace(std::string_view bytes)
{
    const int fd = ::open(target_.c_str(), O_RDWR | FileFlags);
    if (fd < 0) {
        return SystemError(errno);
    }
    const auto fail = [fd](std::error_code error) {
        ::close(fd);
        return error;
    };
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        return fail(SystemError(errno));
    }
    // Only the part the new bytes overwrite can need putting back, whatever the file's size: a file its
    // reader takes must stay saveable here.
    std::error_code readError;
    const std::optional<std::string> old = ReadDescriptorPrefix(fd, bytes.size(), readError);
    if (!old) {
        return fail(readError);
    }
    const auto size = static_cast<off_t>(bytes.size());
    // Room first, so a full disk stops the save before a byte of the old content is overwritten.
    if (bytes.size() > old->size()) {
        const int reserved = ::posix_fallocate(fd, 0, size);
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            return fail(SystemError(reserved));
        }
    }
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
        // Whatever part was written goes back to what it was, as far as the disk lets it, and the room
        // reserved beyond the old end goes again.
        writeAt0(*old);
        const bool cut = ::ftruncate(fd, before.st_size) == 0;
        static_cast<void>(cut);  // the write's own failure is what the player needs to hear
        return fail(SystemError(why));
    }
    if (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0) {
        return fail(SystemError(errno));
    }
    if (::close(fd) != 0) {
        return SystemError(errno);
    }
    return {};
}

}  // namespace quinzola
