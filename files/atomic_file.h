// Whole-file reads with a size limit, and saves under a bounded lock that never leave a torn file behind,
// never change what the file is (its links, owner, group and mode) and always say why they failed.
// The pieces live apart: the reasons (file_problem), reads and path facts (file_reads.cpp), the lock
// (locked_file.cpp), the two ways of writing (write_paths.cpp) and the clean-up of temporary files
// (stale_temporaries.cpp).
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "file_problem.h"

namespace quinzola {

constexpr std::size_t DefaultReadLimit = 8 * 1024 * 1024;
// How long a save waits for a lock that another copy of the game holds before it reports the file busy.
constexpr std::chrono::milliseconds DefaultLockWait{2000};

// The file's bytes; nothing when it is missing, unreadable, not a regular file or larger than limit.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit = DefaultReadLimit);

// At most the first count bytes of the file; nothing when it is missing or unreadable.
std::optional<std::string> ReadFilePrefix(const std::string& path, std::size_t count);

// Why the file at path cannot be read (empty when it can, or when there is no file at all).
std::error_code ReadProblem(const std::string& path, std::size_t limit = DefaultReadLimit);

// False for a missing file, and for one without any write permission bit even where the user
// could override it: a file made read-only is left alone.
bool IsReplaceable(const std::string& path);

// The file that path finally names once every symbolic link on the way is followed (also when the
// last one points at nothing yet). Saves go there, so a link keeps pointing at the file that is updated.
std::string FinalTarget(const std::string& path);

// Creates an empty file unless one exists; an existing file keeps its content.
bool CreateFileIfMissing(const std::string& path);
// Makes path, when missing, with the owner, group and mode of model as far as the caller may give them
// (the group of a folder's members and the mode always, the owner only as root), so a file one member
// makes in a shared folder stays writable by the others as model is. False when it cannot be made.
bool CreateFileLike(const std::string& path, const std::string& model);

// A file opened for one save: locked exclusively (advisory, shared by every copy of the game), read,
// and written back whole. The lock is released when the object goes out of scope.
//
// Writing takes one of two paths:
// - replacement: the bytes go to a temporary file beside the target, which gets the target's owner,
//   group and mode, is synced and renamed over it; a kill leaves the old file or the new one.
// - in place, where the folder takes no temporary file (no write permission, a sticky folder whose
//   file belongs to someone else) or the temporary file cannot get the target's owner and group:
//   room is reserved first, then the bytes are written from offset 0 in one call, the file is cut to
//   their length and synced; a write that fails part way puts the old bytes back. A kill between the
//   write and the cut leaves a longer old tail behind a shorter new content; the file's identity is
//   never touched.
enum class WhenMissing { Fail, Create };

class LockedFile {
public:
    // Follows links to the target and waits at most wait for its lock. A missing target is an error, or
    // is made empty first.
    explicit LockedFile(const std::string& path, WhenMissing missing = WhenMissing::Fail,
                        std::chrono::milliseconds wait = DefaultLockWait);
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    // Why the file is not locked; empty once it is.
    std::error_code Error() const { return error_; }
    const std::string& Target() const { return target_; }
    // The locked file's bytes, or why they cannot be had.
    std::optional<std::string> Read(std::size_t limit, std::error_code& error) const;
    // At most the first count bytes, or why they cannot be had.
    std::optional<std::string> ReadPrefix(std::size_t count, std::error_code& error) const;
    // Removes temporary files that killed saves left, then makes bytes the file's whole content.
    std::error_code Write(std::string_view bytes);

private:
    // Whether the file is locked and read again from its start; error says why not.
    bool Rewound(std::error_code& error) const;
    std::error_code Replace(std::string_view bytes, bool& tryInPlace);
    std::error_code WriteInPlace(std::string_view bytes);

    std::string target_;
    int fd_ = -1;
    std::error_code error_;
};

// Locks path (waiting at most DefaultLockWait) and makes bytes its whole content; a missing file is
// created first. A read-only file is not replaced.
std::error_code SaveWholeFile(const std::string& path, std::string_view bytes);

// The name prefix of the temporary files that saves of path make beside it.
std::string TemporaryPrefix(const std::string& path);

}  // namespace quinzola
