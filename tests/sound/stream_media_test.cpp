// The media commands as the game plays them on a desktop: on a private PipeWire session with a null sink
// (bench/with_sound_server.sh starts it), each cue checked where it is heard, at the sink's monitor.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

#include "cue_matching.h"
#include "cue_player.h"
#include "monitor_recorder.h"
#include "stream_media.h"
#include "temp_dir.h"

namespace quinzola {
namespace {

using namespace std::chrono_literals;
using testing::Clock;

std::string Cue(const char* name) { return std::string(QUINZOLA_SOUND_SOURCE_DIR) + "/" + name; }

class StreamMediaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("PULSE_SERVER"), nullptr) << "run beside a sound server: bench/with_sound_server.sh";
        ASSERT_TRUE(recorder.Connected());
        recorder.Start();
        ASSERT_TRUE(media.Ready());
    }
    std::string Status(const char* alias)
    {
        std::string reply;
        media.Send(std::string("status ") + alias + " mode", reply);
        return reply;
    }
    bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit = 5s)
    {
        const auto deadline = Clock::now() + limit;
        while (!done()) {
            if (Clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    ::quinzola::testing::TempDirectory directory{::quinzola::testing::TempDirectory::MakeCurrent};  // searched first
    testing::MonitorRecorder recorder;
    StreamMedia media{{QUINZOLA_SOUND_SOURCE_DIR}};
};

// Two cues at once, each on its own alias, both heard whole and soon; both aliases answer as they sound.
TEST_F(StreamMediaTest, CuesAreHeardWholeAndAnswerWhileTheySound)
{
    EXPECT_EQ(Status("DEV0"), "") << "an alias never opened answers nothing";
    const std::vector<float> select = testing::CueWaveform(Cue("select.wav"));
    const std::vector<float> move = testing::CueWaveform(Cue("move.wav"));
    const Clock::time_point first = Clock::now();
    PlayCue(media, 0, "select.wav");
    EXPECT_EQ(Status("DEV0"), "playing");
    std::this_thread::sleep_for(30ms);  // the two overlap, and together stay below full scale
    const Clock::time_point second = Clock::now();
    PlayCue(media, 0, "move.wav");
    EXPECT_EQ(Status("DEV0"), "playing") << "a playing alias is not interrupted";
    EXPECT_EQ(Status("DEV1"), "playing");
    EXPECT_TRUE(WaitUntil([&] { return Status("DEV0") == "stopped" && Status("DEV1") == "stopped"; }));

    const auto heard = testing::FindCues(recorder.Take(first - 2ms, first, 50ms), {{first, &select}, {second, &move}}, 200ms);
    ASSERT_EQ(heard.size(), 2u);
    for (const testing::HeardCue& cue : heard) {
        EXPECT_TRUE(cue.heard && cue.whole) << "recording gaps: " << recorder.Gaps();
    }
}

// A move as the game sounds it: the ball selected, its steps 50 ms apart, a run removed, the next balls
// dropped. Each cue is heard in turn, and whole.
TEST_F(StreamMediaTest, AMoveIsHeardCueByCue)
{
    media.Prepare({"select.wav", "move.wav", "pickup.wav", "Next.wav"});  // as the game does at the first touch
    std::map<std::string, std::vector<float>> waveforms;
    std::vector<testing::AskedCue> asked;
    const auto play = [&](const char* cue, std::chrono::milliseconds after) {
        std::this_thread::sleep_until((asked.empty() ? Clock::now() : asked.back().at) + after);
        auto& waveform = waveforms.try_emplace(cue, testing::CueWaveform(Cue(cue))).first->second;
        asked.push_back({Clock::now(), &waveform});
        PlayCue(media, 0, cue);
    };
    play("select.wav", 0ms);
    for (int step = 0; step < 6; ++step) {
        play("move.wav", step == 0 ? 150ms : 50ms);
    }
    play("pickup.wav", 100ms);
    for (int ball = 0; ball < 3; ++ball) {
        play("Next.wav", ball == 0 ? 400ms : 150ms);
    }
    const auto heard = testing::FindCues(recorder.Take(asked.front().at - 2ms, asked.back().at, 50ms), asked, 150ms);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_TRUE(heard[i].heard && heard[i].whole)
            << "cue " << i << (heard[i].heard ? ", broken, " + std::to_string(heard[i].lag / 1ms) + " ms after" : ", not heard")
            << ", recording gaps: " << recorder.Gaps();
    }
}

// A stopped cue falls silent; the alias answers "stopped" and plays again from the start.
TEST_F(StreamMediaTest, AStoppedCueFallsSilent)
{
    std::string reply;
    ASSERT_EQ(media.Send("open GameOver.wav alias DEV0", reply), MediaOk);
    ASSERT_EQ(media.Send("play DEV0 from 0", reply), MediaOk);
    std::this_thread::sleep_for(150ms);
    const Clock::time_point stopped = Clock::now();
    ASSERT_EQ(media.Send("stop DEV0", reply), MediaOk);
    EXPECT_EQ(Status("DEV0"), "stopped");
    const auto bursts = recorder.Bursts(stopped - 1s, stopped - 1s, 300ms);
    ASSERT_FALSE(bursts.empty());
    EXPECT_LT(bursts.back().start + bursts.back().length, stopped + 100ms) << "a GameOver cue lasts 0.8 s";
    // Even at once.
    ASSERT_EQ(media.Send("play DEV0 from 0", reply), MediaOk);
    EXPECT_EQ(Status("DEV0"), "playing");
    const Clock::time_point closed = Clock::now();
    ASSERT_EQ(media.Send("close DEV0", reply), MediaOk);
    EXPECT_EQ(Status("DEV0"), "");
    std::this_thread::sleep_for(900ms);  // longer than the cue
    const auto again = recorder.Bursts(closed - 200ms, closed - 1h, 0ms);
    EXPECT_TRUE(again.empty() || again.back().start + again.back().length < closed + 100ms);
}

TEST_F(StreamMediaTest, OnlyTheGamesOwnFilesOpen)
{
    std::ofstream("local.wav") << "not a wave";
    struct Case {
        const char* command;
        int answer;
    };
    for (const Case& c : {Case{"open nothing-here.wav alias DEV0", MediaCannotOpen}, Case{"play DEV0 from 0", MediaNotOpen},
                          Case{"open ../sounds/select.wav alias DEV0", MediaCannotOpen},
                          Case{"open local.wav alias DEV0", MediaCannotOpen},  // found here first, not decodable
                          Case{"dance DEV0", MediaUnknownCommand}, Case{"open tada.wav alias DEV0", MediaOk},
                          Case{"open tada.wav alias DEV0", MediaCannotOpen}}) {
        std::string reply;
        EXPECT_EQ(media.Send(c.command, reply), c.answer) << c.command;
    }
}

// A cue sounding when the media ends ends with it, as with SDL.
TEST_F(StreamMediaTest, ACueEndsWithItsMedia)
{
    auto own = std::make_unique<StreamMedia>(std::vector<std::string>{QUINZOLA_SOUND_SOURCE_DIR});
    ASSERT_TRUE(own->Ready());
    PlayCue(*own, 0, "GameOver.wav");
    std::this_thread::sleep_for(150ms);
    const Clock::time_point ended = Clock::now();
    own.reset();
    const auto bursts = recorder.Bursts(ended - 1s, ended - 1s, 300ms);
    ASSERT_FALSE(bursts.empty());
    EXPECT_LT(bursts.back().start + bursts.back().length, ended + 100ms)
        << "sounded " << (bursts.back().start + bursts.back().length - ended) / 1ms << " ms on; a GameOver cue lasts 0.8 s";
}

// A cue longer than what is handed over at its start is fed as it plays, all of it.
TEST_F(StreamMediaTest, ALongCueIsHeardWhole)
{
    constexpr std::uint32_t Seconds = 3;
    {
        // A quiet tone at 48 kHz in 16-bit stereo.
        constexpr std::uint32_t Frames = 48000 * Seconds;
        std::ofstream out("long.wav", std::ios::binary);
        const auto put = [&](std::uint32_t value, int bytes) { out.write(reinterpret_cast<const char*>(&value), bytes); };
        out << "RIFF";
        put(36 + Frames * 4, 4);
        out << "WAVEfmt ";
        put(16, 4), put(1, 2), put(2, 2), put(48000, 4), put(48000 * 4, 4), put(4, 2), put(16, 2);
        out << "data";
        put(Frames * 4, 4);
        std::vector<std::int16_t> frames(Frames * 2);
        for (std::uint32_t n = 0; n < Frames; ++n) {
            frames[2 * n] = frames[2 * n + 1] = static_cast<std::int16_t>(8000 * std::sin(n * 2 * 3.14159265 * 440 / 48000));
        }
        out.write(reinterpret_cast<const char*>(frames.data()), static_cast<std::streamsize>(frames.size() * 2));
    }
    std::string reply;
    ASSERT_EQ(media.Send("open long.wav alias DEV0", reply), MediaOk);
    const Clock::time_point asked = Clock::now();
    ASSERT_EQ(media.Send("play DEV0 from 0", reply), MediaOk);
    std::this_thread::sleep_for(Seconds * 1s - 500ms);
    EXPECT_EQ(Status("DEV0"), "playing");
    ASSERT_TRUE(WaitUntil([&] { return Status("DEV0") == "stopped"; }));
    // All of it heard, and nothing missing in between: a stream that ran dry would fall silent until the
    // next request at least. (A few milliseconds of silence are the server's graph missing a period under
    // load, as it may in any stream.)
    const auto bursts = recorder.Bursts(asked - 2ms, asked, 50ms);
    ASSERT_FALSE(bursts.empty()) << "never heard";
    Clock::duration sounded{};
    Clock::duration longestSilence{};
    std::string heard;
    for (std::size_t n = 0; n < bursts.size(); ++n) {
        sounded += bursts[n].length;
        if (n > 0) {
            longestSilence = std::max(longestSilence, bursts[n].start - (bursts[n - 1].start + bursts[n - 1].length));
        }
        heard += " " + std::to_string((bursts[n].start - asked) / 1ms) + " ms for " + std::to_string(bursts[n].length / 1ms) + " ms;";
    }
    EXPECT_GT(sounded, Seconds * 1s - 20ms) << "heard" << heard;
    EXPECT_LT(longestSilence, 20ms) << "heard" << heard;
}

// The cue player still sends "audio left off", and the cue still sounds in both ears alike.
TEST_F(StreamMediaTest, BothChannelsCarryTheCueAlike)
{
    const Clock::time_point asked = Clock::now();
    PlayCue(media, 0, "tada.wav");
    const testing::Recording heard = recorder.Take(asked - 2ms, asked, 50ms);
    ASSERT_GT(heard.samples.size(), 1000u);
    float left = 0;
    float right = 0;
    for (std::size_t i = 0; i < heard.samples.size(); ++i) {
        left = std::max(left, std::abs(heard.samples[i]));
        right = std::max(right, std::abs(heard.right[i]));
    }
    EXPECT_GT(right, 0.1F);
    EXPECT_NEAR(left, right, 0.01F);
}

// An idle game's streams are corked, so the desktop's sound server suspends its output.
TEST_F(StreamMediaTest, NothingPlaysWhileNoCueSounds)
{
    PlayCue(media, 0, "select.wav");
    ASSERT_TRUE(WaitUntil([&] { return Status("DEV0") == "stopped"; }));
    recorder.Pause();
    EXPECT_TRUE(WaitUntil([&] { return recorder.PlayingStreams() == 0 && recorder.SinkSuspended(); }, 10s))
        << "streams playing: " << recorder.PlayingStreams();
}

}  // namespace
}  // namespace quinzola
