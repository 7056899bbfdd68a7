// Fuzz target: any bytes as profiles.ini on disk, read and changed through every store operation.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "profile_store.h"

namespace {

// Each run works in a private folder in memory, so the file search finds exactly this file.
const std::filesystem::path& WorkFolder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = "/dev/shm/quinzola-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        std::filesystem::current_path(pattern);
        return std::filesystem::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = WorkFolder() / "profiles.ini";
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
    quinzola::GameState state;
    const auto names = quinzola::ListProfileNames(quinzola::FindProfileFile());
    state.CurrentProfile = names.empty() ? 0 : static_cast<std::int32_t>(size % names.size());
    quinzola::LoadProfileStats(state, quinzola::FindProfileFile());
    quinzola::ProfileDataText(quinzola::FindProfileFile(), state.CurrentProfile);
    state.Score = static_cast<std::int32_t>(size);
    quinzola::RecordFinishedGame(state, quinzola::FindProfileFile());
    quinzola::DeleteProfile(quinzola::FindProfileFile(), 0, [] { return true; });
    quinzola::CreateProfile(quinzola::FindProfileFile(), "fuzz");
    quinzola::ListProfileNames(quinzola::FindProfileFile());
    return 0;
}
