// The cue player against a recording media layer: exact commands, their order, and the alias pool.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "cue_player.h"
#include "recording_media.h"

namespace quinzola {
namespace {

// Drives the cue player against a recorder and compares the command strings it sent, so a changed
// word, order or count fails. CueOn gives the five commands that start a file on an alias; the
// tests put the status queries that choose the alias in front of them. The recorder keeps the
// commands and the set of playing aliases between calls, so earlier cues in a test decide which
// alias the next one gets. The last test checks the parser for the same command texts.
std::vector<std::string> CueOn(const std::string& alias, const std::string& file)
{
    return {"stop " + alias, "close " + alias, "open " + file + " alias " + alias, "set " + alias + " audio left off",
            "play " + alias + " from 0"};
}

TEST(CuePlayer, SoundOffSendsNothing)
{
    testing::RecordingMedia media{true};
    PlayCue(media, 1, "move.wav");
    EXPECT_TRUE(media.commands.empty());
}

TEST(CuePlayer, TakesTheLowestAliasThatIsNotPlaying)
{
    testing::RecordingMedia media{true};
    PlayCue(media, 0, "select.wav");
    std::vector<std::string> expected{"status DEV0 mode"};
    for (const std::string& command : CueOn("DEV0", "select.wav")) {
        expected.push_back(command);
    }
    EXPECT_EQ(media.commands, expected);

    media.commands.clear();
    PlayCue(media, 0, "RecordBroken.wav");
    // The first cue still counts as playing, so DEV0 is asked and passed over before DEV1 is
    // taken.
    expected = {"status DEV0 mode", "status DEV1 mode"};
    for (const std::string& command : CueOn("DEV1", "RecordBroken.wav")) {
        expected.push_back(command);
    }
    EXPECT_EQ(media.commands, expected);

    media.playing.clear();  // both ended
    media.commands.clear();
    PlayCue(media, 0, "Next.wav");
    EXPECT_EQ(media.commands.front(), "status DEV0 mode");
    EXPECT_EQ(media.commands[1], "stop DEV0");
    // One status query and the five commands of CueOn: DEV1 is not asked once DEV0 is free.
    EXPECT_EQ(media.commands.size(), 6u);
}

TEST(CuePlayer, TheSeventeenthCueIsDropped)
{
    testing::RecordingMedia media{true};
    for (int i = 0; i < 16; ++i) {
        PlayCue(media, 0, "move.wav");
    }
    EXPECT_EQ(media.playing.size(), 16u);
    media.commands.clear();
    PlayCue(media, 0, "move.wav");
    // Sixteen queries, DEV0 to DEV15, and nothing after them: no playing alias is stopped to make
    // room.
    ASSERT_EQ(media.commands.size(), 16u);
    EXPECT_EQ(media.commands.back(), "status DEV15 mode");
}

TEST(MediaCommandText, ParsesTheSixFormsAndNothingElse)
{
    using Verb = ParsedCommand::Verb;
    struct Case {
        const char* text;
        Verb verb;
        const char* alias;
        const char* file;
    };
    // The Unknown rows are near misses, such as a start other than 0 or a missing "alias" word;
    // they must leave alias and file empty.
    for (const Case& c : {Case{"status DEV3 mode", Verb::Status, "DEV3", ""}, Case{"stop DEV3", Verb::Stop, "DEV3", ""},
                          Case{"close DEV3", Verb::Close, "DEV3", ""},
                          Case{"open move.wav alias DEV3", Verb::Open, "DEV3", "move.wav"},
                          Case{"set DEV3 audio left off", Verb::SetLeftOff, "DEV3", ""},
                          Case{"play DEV3 from 0", Verb::Play, "DEV3", ""}, Case{"play DEV3 from 5", Verb::Unknown, "", ""},
                          Case{"open move.wav DEV3", Verb::Unknown, "", ""}, Case{"", Verb::Unknown, "", ""},
                          Case{"status DEV3", Verb::Unknown, "", ""}}) {
        const ParsedCommand parsed = ParseMediaCommand(c.text);
        EXPECT_EQ(parsed.verb, c.verb) << c.text;
        EXPECT_EQ(parsed.alias, c.alias) << c.text;
        EXPECT_EQ(parsed.file, c.file) << c.text;
    }
}

}  // namespace
}  // namespace quinzola
