// Whole-file reads with a size limit, and replacement that never leaves a torn file behind.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quinzola {

constexpr std::size_t DefaultReadLimit = 8 * 1024 * 1024;

// The file's bytes; nothing when it is missing, unreadable or larger than limit.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit = DefaultReadLimit);

// At most the first count bytes of the file; nothing when it is missing or unreadable.
std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t count);

// False for a missing file, and for one without any write permission bit even where the user
// could override it: a file made read-only is left alone.
bool IsReplaceable(const std::string& path);

// Writes bytes to a temporary file beside path, flushes it to disk and renames it over path, so a crash
// or a full disk leaves the old file or the new one, never a mix. A read-only file is not replaced.
// A new file gets the usual permissions for the user's files.
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// Creates an empty file unless one exists; an existing file keeps its content.
bool CreateFileIfMissing(const std::string& path);

// An exclusive advisory lock on a file that others replace by renaming: held on whichever file is at
// path once the lock is granted. Released when it goes out of scope.
class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Locked() const { return fd_ >= 0; }
    // The locked file's bytes; nothing when unreadable or larger than limit.
    std::optional<std::string> Read(std::size_t limit = DefaultReadLimit) const;

private:
    int fd_ = -1;
};

}  // namespace quinzola
