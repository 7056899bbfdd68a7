// The one-byte XOR of profiles.ini.
#include "profile_scramble.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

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
    const int fd = ::open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        const std::string scrambled = quinzola::ScrambleBytes(std::string_view(buffer, static_cast<std::size_t>(got)), key);
        if (::pwrite(fd, scrambled.data(), scrambled.size(), offset) != got) {
            break;
        }
        offset += got;
    }
    ::close(fd);
}
