// Fuzz target: any bytes as quinzola.hsc, loaded, extended with a record, shown, saved and loaded again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "high_score_table.h"

namespace {

// Writes the input bytes to a table file, loads it, adds one record, saves and loads again, and
// aborts when the save reports a problem or the two tables encode differently. The working folder
// is made and entered once per process, so the relative file name means the same file in each run.
void EnterWorkFolder()
{
    static const bool entered = [] {
        std::string pattern = "/dev/shm/quinzola-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        std::filesystem::current_path(pattern);
        return true;
    }();
    (void)entered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    EnterWorkFolder();
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the load.
    std::ofstream("quinzola.hsc", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    quinzola::GameState state;
    quinzola::LoadHighScores(state, "quinzola.hsc");
    quinzola::HighScoreEntry record{};
    quinzola::CopyText(record.name, "fuzz");
    // Small inputs give negative scores: size 0 gives -300, 300 gives 0 and 1000 gives 700.
    record.score = static_cast<std::int32_t>(size) - 300;
    quinzola::InsertHighScore(state, record.name, record.score);
    (void)quinzola::HighScoresText(state);
    if (quinzola::SaveHighScores(state, record, "quinzola.hsc")) {
        std::abort();
    }
    quinzola::GameState reloaded;
    quinzola::LoadHighScores(reloaded, "quinzola.hsc");
    if (quinzola::EncodeHighScores(reloaded) != quinzola::EncodeHighScores(state)) {
        std::abort();  // a saved table must load back byte for byte
    }
    return 0;
}
