// The one-byte XOR that keeps profiles.ini unreadable on disk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#ifndef QUINZOLA_PROFILE_SCRAMBLE_KEY
#define QUINZOLA_PROFILE_SCRAMBLE_KEY 0xA7
#endif

namespace quinzola {

// Every byte of the file on disk is XORed with this; a build setting, so it is not buried in code.
constexpr std::uint8_t ProfileScrambleKey = QUINZOLA_PROFILE_SCRAMBLE_KEY;

// XOR of every byte with key; applying it twice gives the bytes back.
std::string ScrambleBytes(std::string_view bytes, std::uint8_t key);

}  // namespace quinzola

// XORs every byte of the file at path with key, under the game's lock and through its safe save; leaves
// the file alone (and says why on the standard error stream) when that fails, silently when there is no
// file. Returns 0 when done, otherwise an errno value: ENOENT when there is no file, EINVAL for a null path,
// EBUSY when a save of the game held the lock for the whole wait, EFBIG for a file beyond the read limit,
// ENOMEM, or what the system said (EACCES, EROFS...). Exported from the program for tools that read or repair
// the file.
extern "C" __attribute__((visibility("default"))) int CodingResult(const char* path, unsigned char key);
// As CodingResult, for tools written against the older form: the outcome is left in errno (0 when done).
extern "C" __attribute__((visibility("default"))) void Coding(const char* path, unsigned char key);
