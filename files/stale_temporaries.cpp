// Temporary files of saves: their names, and removing those of killed saves.
#include "stale_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "atomic_file.h"
#include "descriptor_io.h"

namespace quinzola {

std::string TemporaryPrefix(const std::string& path)
{
    const std::string target = FinalTarget(path);
    const std::string directory = DirectoryOf(target);
    return (directory == "." && target.find('/') == std::string::npos ? std::string() : directory + "/") + "." +
           BaseName(target) + ".saving-";
}

// A writer holds a lock on its temporary file until it has renamed it, so a temporary file whose
// lock can be taken belongs to a save that was killed.
void RemoveStaleTemporaries(const std::string& target)
{
    const std::string prefix = BaseName(TemporaryPrefix(target));
    DIR* dir = ::opendir(DirectoryOf(target).c_str());
    if (dir == nullptr) {
        return;
    }
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) {
            continue;
        }
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | FileFlags);
        if (fd < 0) {
            continue;
        }
        struct stat opened {};
        struct stat named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == opened.st_ino &&
            named.st_dev == opened.st_dev) {
            ::unlinkat(dirFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace quinzola
