// The media commands on SDL2_mixer's disk driver: cues really play, end, and sound in both ears alike.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "cue_player.h"
#include "desktop_media.h"
#include "mixer_media.h"
#include "temp_dir.h"

namespace quinzola {
namespace {

class MixerMediaTest : public ::testing::Test {
protected:
    MixerMediaTest()
    {
        // The disk driver mixes in real time into a file: no sound card needed, and the mix can be read.
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", directory.File("mix.raw").c_str(), 1);
        media = std::make_unique<MixerMedia>(std::vector<std::string>{QUINZOLA_SOUND_SOURCE_DIR});
    }
    std::string Status(const char* alias)
    {
        std::string reply;
        media->Send(std::string("status ") + alias + " mode", reply);
        return reply;
    }
    bool WaitUntilQuiet(const char* alias)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Status(alias) == "playing") {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    bool WaitForDevice(bool open)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (media->DeviceOpen() != open) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    testing::TempDirectory directory{testing::TempDirectory::MakeCurrent};  // the search looks there
    std::unique_ptr<MixerMedia> media;
};

TEST_F(MixerMediaTest, ACuePlaysAndEnds)
{
    ASSERT_TRUE(media->Ready());
    EXPECT_EQ(Status("DEV0"), "") << "an alias never opened answers nothing";
    PlayCue(*media, 0, "select.wav");
    EXPECT_EQ(Status("DEV0"), "playing");
    PlayCue(*media, 0, "select.wav");
    EXPECT_EQ(Status("DEV1"), "playing") << "a playing alias is not interrupted";
    EXPECT_TRUE(WaitUntilQuiet("DEV0"));
    EXPECT_TRUE(WaitUntilQuiet("DEV1"));
    EXPECT_EQ(Status("DEV0"), "stopped");
}

// An idle game holds no sound stream: the device opens for a cue and closes after a short silence, and
// the aliases answer as before across it.
TEST_F(MixerMediaTest, TheDeviceIsHeldOnlyWhileCuesSound)
{
    media = std::make_unique<MixerMedia>(std::vector<std::string>{QUINZOLA_SOUND_SOURCE_DIR}, std::chrono::milliseconds(100));
    PlayCue(*media, 1, "select.wav");
    EXPECT_FALSE(media->DeviceOpen()) << "nothing opens before the first cue, nor with the sound off";

    PlayCue(*media, 0, "GameOver.wav");
    ASSERT_TRUE(WaitForDevice(true)) << "the cue opens it, on the media's worker";
    while (Status("DEV0") == "playing") {
        ASSERT_TRUE(media->DeviceOpen()) << "closed under a cue still sounding";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(WaitForDevice(false)) << "still open after the silence";
    EXPECT_EQ(Status("DEV0"), "stopped");

    PlayCue(*media, 0, "select.wav");
    EXPECT_EQ(Status("DEV0"), "playing") << "the same alias plays again once the device reopened";

    // An alias opened before the device closed still plays.
    std::string reply;
    ASSERT_EQ(media->Send("open tada.wav alias DEV5", reply), MediaOk);
    ASSERT_TRUE(WaitForDevice(false));
    EXPECT_EQ(media->Send("play DEV5 from 0", reply), MediaOk);
    EXPECT_EQ(Status("DEV5"), "playing");
}

TEST_F(MixerMediaTest, AMissingFileLeavesTheAliasFreeAndSilent)
{
    ASSERT_TRUE(media->Ready());
    std::string reply;
    EXPECT_EQ(media->Send("open nothing-here.wav alias DEV0", reply), MediaCannotOpen);
    EXPECT_EQ(media->Send("play DEV0 from 0", reply), MediaNotOpen);
    EXPECT_EQ(Status("DEV0"), "");
    EXPECT_EQ(media->Send("open ../sounds/select.wav alias DEV0", reply), MediaCannotOpen) << "bare names only";
    EXPECT_EQ(media->Send("dance DEV0", reply), MediaUnknownCommand);
}

TEST_F(MixerMediaTest, TheWorkingDirectoryComesFirst)
{
    ASSERT_TRUE(media->Ready());
    std::ofstream("local.wav") << "not a wave";
    std::string reply;
    EXPECT_EQ(media->Send("open local.wav alias DEV0", reply), MediaCannotOpen) << "found here, and not decodable";
    EXPECT_EQ(media->Send("open tada.wav alias DEV0", reply), MediaOk) << "found in the data folder";
}

// The cue player still sends "audio left off", and the cue still plays centred.
TEST_F(MixerMediaTest, BothChannelsCarryTheCueAlike)
{
    ASSERT_TRUE(media->Ready());
    PlayCue(*media, 0, "tada.wav");
    ASSERT_TRUE(WaitUntilQuiet("DEV0"));
    media.reset();  // closes the device, so the mix is all in the file
    std::ifstream in(directory.File("mix.raw"), std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        samples.push_back(sample);
    }
    ASSERT_GT(samples.size(), 1000u);
    int leftPeak = 0;
    int rightPeak = 0;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        leftPeak = std::max(leftPeak, std::abs(int{samples[i]}));
        rightPeak = std::max(rightPeak, std::abs(int{samples[i + 1]}));
    }
    EXPECT_GT(rightPeak, 1000);
    EXPECT_EQ(leftPeak, rightPeak);
}

// Where no sound server answers (a bare ALSA system), the game's cues go through SDL2_mixer.
TEST_F(MixerMediaTest, WithoutASoundServerTheGamePlaysThroughSdl)
{
    // The value found is given back, so the tests after this one reach the server they were given.
    const char* const found = std::getenv("PULSE_SERVER");
    const std::optional<std::string> before = found != nullptr ? std::optional<std::string>(found) : std::nullopt;
    ::setenv("PULSE_SERVER", directory.File("no-server").c_str(), 1);
    {
        DesktopMedia desktop({QUINZOLA_SOUND_SOURCE_DIR});
        PlayCue(desktop, 0, "tada.wav");
        std::string reply;
        desktop.Send("status DEV0 mode", reply);
        EXPECT_EQ(reply, "playing");
    }
    if (before) {
        ::setenv("PULSE_SERVER", before->c_str(), 1);
    } else {
        ::unsetenv("PULSE_SERVER");
    }
}

}  // namespace
}  // namespace quinzola
