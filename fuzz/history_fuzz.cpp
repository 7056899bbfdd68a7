// Fuzz target: any bytes as quinzola-history.tsv, read for two players, a game appended and a player forgotten.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "game_history.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string file = [] {
        std::string pattern = "/dev/shm/quinzola-history-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return pattern + "/quinzola-history.tsv";
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const quinzola::GameRecord& game : quinzola::GamesOf(text, "Anna")) {
        // Whatever a line held, it is written back as one line that reads the same.
        const std::string line = quinzola::HistoryLine(game);
        if (quinzola::ParseHistoryLine(std::string_view(line).substr(0, line.size() - 1)) != game) {
            std::abort();
        }
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(size));
    quinzola::ReadHistory(file, "");
    quinzola::GameRecord game;
    game.player = "Anna";
    quinzola::AppendGame(file, game);
    quinzola::ForgetPlayer(file, "Anna");
    return 0;
}
