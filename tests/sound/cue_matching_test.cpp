// The cue finder tells a whole cue, a broken one and a lost one apart.
#include <gtest/gtest.h>

#include <chrono>

#include "cue_matching.h"

namespace quinzola {
namespace {

using namespace std::chrono_literals;

TEST(CueMatching, TellsAWholeCueABrokenOneAndALostOne)
{
    const std::vector<float> move = testing::CueWaveform(QUINZOLA_SOUND_SOURCE_DIR "/move.wav");
    ASSERT_FALSE(move.empty());
    struct Case {
        const char* name;
        double kept;  // how much of the cue reached the sink, from its start
        bool heard;
        bool whole;
    };
    for (const Case c : {Case{"whole", 1.0, true, true}, Case{"its first 30 %", 0.3, true, false},
                         Case{"nothing", 0.0, false, false}}) {
        SCOPED_TRACE(c.name);
        testing::Recording recording;
        recording.start = testing::Clock::now();
        recording.samples.assign(testing::Recording::Rate / 2, 0.0F);
        const std::size_t at = testing::Recording::Rate / 10;  // 100 ms in, 5 ms after it was asked for
        for (std::size_t i = 0; i < static_cast<std::size_t>(c.kept * static_cast<double>(move.size())); ++i) {
            recording.samples[at + i] = move[i];
        }
        const auto heard = testing::FindCues(recording, {{recording.TimeAt(at) - 5ms, &move}}, 100ms);
        ASSERT_EQ(heard.size(), 1U);
        EXPECT_EQ(heard[0].heard, c.heard);
        EXPECT_EQ(heard[0].whole, c.whole);
    }
}

}  // namespace
}  // namespace quinzola
