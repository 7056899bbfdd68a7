// The one-byte XOR of profiles.ini.
#include "profile_scramble.h"

#include <cerrno>
#include <iostream>
#include <new>

#include "atomic_file.h"
#include "file_problem.h"

namespace quinzola {

std::string ScrambleBytes(std::string_view bytes, std::uint8_t key)
{
    std::string scrambled(bytes);
    for (char& byte : scrambled) {
        byte = static_cast<char>(static_cast<std::uint8_t>(byte) ^ key);
    }
    return scrambled;
}

}  // namespace quinzola

namespace {

// The errno value a tool understands for an error of the game's own files.
int ErrnoOf(const std::error_code& error)
{
    if (error.category() != quinzola::FileProblemCategory()) {
        return error.value();
    }
    switch (static_cast<quinzola::FileProblem>(error.value())) {
    case quinzola::FileProblem::Busy:
        return EBUSY;
    case quinzola::FileProblem::TooLarge:
    case quinzola::FileProblem::WouldBeTooLarge:
        return EFBIG;
    case quinzola::FileProblem::NotRegularFile:
        return EISDIR;
    default:
        return EIO;
    }
}

int XorFile(const char* path, unsigned char key)
{
    // The same lock and the same write as the game's saves: a game saved meanwhile is not lost, and a
    // failure leaves the file whole.
    quinzola::LockedFile file(path);
    std::error_code error = file.Error();
    if (error == std::errc::no_such_file_or_directory) {
        return ENOENT;
    }
    // Beyond the game's own limit, so a file the game refuses as too large can still be repaired.
    const std::optional<std::string> bytes = error ? std::nullopt : file.Read(quinzola::DefaultReadLimit, error);
    if (bytes) {
        error = file.Write(quinzola::ScrambleBytes(*bytes, key));
    }
    if (error) {
        std::cerr << "quinzola: " << path << " was left as it was: " << error.message() << '\n';
        return ErrnoOf(error);
    }
    return 0;
}

}  // namespace

extern "C" int CodingResult(const char* path, unsigned char key)
{
    if (path == nullptr) {
        return EINVAL;
    }
    // Nothing may leave a C function: the calling tool would end.
    try {
        return XorFile(path, key);
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    } catch (...) {
        return EIO;
    }
}

extern "C" void Coding(const char* path, unsigned char key)
{
    const int result = CodingResult(path, key);
    errno = result;
}
