// The one-byte XOR of profiles.ini.
#include "profile_scramble.h"

#include <iostream>

#include "atomic_file.h"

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

extern "C" void Coding(const char* path, unsigned char key)
{
    // The same lock and the same write as the game's saves: a game saved meanwhile is not lost, and a
    // failure leaves the file whole.
    quinzola::LockedFile file(path);
    std::error_code error = file.Error();
    if (error == std::errc::no_such_file_or_directory) {
        return;
    }
    // Beyond the game's own limit, so a file the game refuses as too large can still be repaired.
    const std::optional<std::string> bytes = error ? std::nullopt : file.Read(quinzola::DefaultReadLimit, error);
    if (bytes) {
        error = file.Write(quinzola::ScrambleBytes(*bytes, key));
    }
    if (error) {
        std::cerr << "quinzola: " << path << " was left as it was: " << error.message() << '\n';
    }
}
