// The one table of turn events and their cues: every event has a cue that ships, and the cue names it back.
#include <gtest/gtest.h>

#include <filesystem>

#include "turn_events.h"

namespace quinzola {
namespace {

TEST(TurnEvents, EveryEventHasAShippedCueThatNamesItBack)
{
    for (int i = 0; i <= static_cast<int>(TurnEvent::GameOver); ++i) {
        const auto event = static_cast<TurnEvent>(i);
        const std::string cue = CueFile(event);
        SCOPED_TRACE(cue);
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(QUINZOLA_SOUND_SOURCE_DIR) / cue));
        EXPECT_EQ(EventOfCue(cue), event);
    }
    EXPECT_EQ(EventOfCue("other.wav"), std::nullopt);
}

}  // namespace
}  // namespace quinzola
