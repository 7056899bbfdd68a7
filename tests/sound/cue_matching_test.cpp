// The cue finder tells a whole cue, a broken one and a lost one apart.
#include <gtest/gtest.h>

#include <chrono>

#include "cue_matching.h"
#include "temp_dir.h"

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

// The drop's three cues, 98 ms long and 50 ms apart, over a long one: each copy is placed where it sounded
// and answers its own request, in order.
TEST(CueMatching, TellsOverlappingCopiesOfOneCueApart)
{
    testing::TempDirectory folder;
    testing::WriteNoiseCues(QUINZOLA_SOUND_SOURCE_DIR, folder.Path().string());
    const std::vector<float> drop = testing::CueWaveform(folder.File("Next.wav"));
    const std::vector<float> fanfare = testing::CueWaveform(folder.File("RecordBroken.wav"));
    ASSERT_FALSE(drop.empty());
    ASSERT_FALSE(fanfare.empty());
    testing::Recording recording;
    recording.start = testing::Clock::now();
    recording.samples.assign(testing::Recording::Rate, 0.0F);
    const auto place = [&](const std::vector<float>& waveform, std::size_t at) {
        for (std::size_t i = 0; i < waveform.size(); ++i) {
            recording.samples[at + i] += waveform[i];
        }
    };
    const std::size_t frame = testing::Recording::Rate / 1000;  // a millisecond
    std::vector<testing::AskedCue> asked{{recording.TimeAt(100 * frame), &fanfare}};
    place(fanfare, 115 * frame);
    for (std::size_t n = 0; n < 3; ++n) {
        asked.push_back({recording.TimeAt((300 + 50 * n) * frame), &drop});
        place(drop, (300 + 50 * n + 20 - 5 * n) * frame);  // 20, 15 and 10 ms after their requests
    }
    const auto heard = testing::FindCues(recording, asked, 150ms);
    ASSERT_EQ(heard.size(), 4U);
    for (std::size_t n = 0; n < heard.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(heard[n].heard && heard[n].whole);
        const auto expected = n == 0 ? 15ms : std::chrono::milliseconds(20 - 5 * (n - 1));
        const double lag = std::chrono::duration<double, std::milli>(heard[n].lag).count();
        EXPECT_NEAR(lag, static_cast<double>(expected.count()), 0.1);
    }
}

}  // namespace
}  // namespace quinzola
