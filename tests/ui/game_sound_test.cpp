// The whole game on a private PipeWire session (bench/with_sound_server.sh): each cue heard at its moment,
// at the sink's monitor; and, while the server stops answering as a hung or restarting server does (its
// processes stopped with SIGSTOP), the walk and the removal keep moving and keys are answered, the cues
// asked for meanwhile are dropped, and the cues come back when the server resumes.
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

#include "cue_matching.h"
#include "desktop_media.h"
#include "monitor_recorder.h"
#include "pause.h"
#include "program_fixture.h"
#include "turn_events.h"

namespace quinzola {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A cue at its moment: heard this soon after its request, and a walk's steps heard as far apart as asked
// within this many milliseconds.
constexpr auto HeardWithin = 25ms;
constexpr double StepsWithin = 10.0;

// The game's cues as noise, so that each is heard back even under another (cue_matching.h).
const std::string& CueFolder()
{
    static const testing::TempDirectory folder;
    static const bool written = (testing::WriteNoiseCues(QUINZOLA_SOUND_SOURCE_DIR, folder.Path().string()), true);
    (void)written;
    return folder.Path().native();
}

struct GameMedia : DesktopMedia {
    GameMedia() : DesktopMedia({CueFolder()}) {}
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The server's processes stopped from a moment on, and resumed a while after, whatever the test does.
class StoppedServer {
public:
    explicit StoppedServer(std::vector<pid_t> pids) : pids_(std::move(pids)) {}
    ~StoppedServer()
    {
        if (resumer_.joinable()) {
            resumer_.join();
        }
    }
    void StopFor(Clock::duration length)
    {
        for (const pid_t pid : pids_) {
            ::kill(pid, SIGSTOP);
        }
        stopped = Clock::now();
        resumed = stopped + length;
        resumer_ = std::thread([this] {
            std::this_thread::sleep_until(resumed);
            for (const pid_t pid : pids_) {
                ::kill(pid, SIGCONT);
            }
        });
    }
    Clock::time_point stopped{};
    Clock::time_point resumed{};

private:
    std::vector<pid_t> pids_;
    std::thread resumer_;
};

class GameSound : public testing::ProgramFixtureOn<GameMedia> {
protected:
    void SetUp() override
    {
        const char* pids = std::getenv("QUINZOLA_SOUND_SERVER_PIDS");
        ASSERT_NE(pids, nullptr) << "run beside a sound server: bench/with_sound_server.sh";
        std::istringstream words(pids);
        for (pid_t pid = 0; words >> pid;) {
            serverPids.push_back(pid);
        }
        AddPlayers({"Anna"});
        OpenPlayer(0);
        StartGameInWindow();
        program.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(program.window.get()));
        Settle();
        media.KeepCueLog();
    }
    // How long the key took to be answered: the handler draws its answer before it returns.
    Clock::duration Key(Qt::Key key)
    {
        const Clock::time_point pressed = Clock::now();
        QTest::keyClick(program.window->windowHandle(), key);
        return Clock::now() - pressed;
    }
    // A ball at A1 and one at I1 that completes the bottom row from E9, where four wait.
    void LayOutTheBoard()
    {
        testing::SetBoard(program.state, "0.......0\n.........\n.........\n.........\n.........\n.........\n.........\n"
                                         ".........\n0000.....");
    }
    std::vector<pid_t> serverPids;
};

// Two moves played by keys: a select, a walk of twelve steps and a removal; a step and the drop of three.
// Every cue asked for is found in what the sink played: none missing, none merged with another, each
// soon after its request, and the steps as far apart as the walk's frames.
TEST_F(GameSound, EveryCueSoundsAtItsMoment)
{
    testing::MonitorRecorder recorder;
    ASSERT_TRUE(recorder.Connected());
    LayOutTheBoard();
    random.Cell(2, 2).Cell(4, 4).Cell(6, 6).Numbers({1, 2, 3});
    program.hooks.RepaintAll();
    Settle();
    // Connected and uploaded before the first cue, as the first touch of a game does.
    media.Prepare(AllCueFiles());
    media.WaitUntilIdle();
    recorder.Start();
    std::this_thread::sleep_for(100ms);
    const Clock::time_point begin = Clock::now();
    for (const auto& [key, times] : std::vector<std::pair<Qt::Key, int>>{
             {Qt::Key_Right, 1}, {Qt::Key_Right, 4}, {Qt::Key_Up, 4}, {Qt::Key_Space, 1},   // I1 selected
             {Qt::Key_Left, 4}, {Qt::Key_Down, 8}, {Qt::Key_Return, 1},                    // to E9: swept
             {Qt::Key_Left, 4}, {Qt::Key_Up, 8}, {Qt::Key_Space, 1},                       // A1 selected
             {Qt::Key_Right, 1}, {Qt::Key_Return, 1}}) {                                   // to B1: a drop
        for (int n = 0; n < times; ++n) {
            Key(key);
        }
        if (key == Qt::Key_Space || key == Qt::Key_Return) {
            std::this_thread::sleep_for(300ms);  // a player's pause between moves
        }
    }
    media.WaitUntilIdle();
    ASSERT_EQ(testing::BallCount(program.state), 4) << "one ball left by the sweep, moved, and three dropped";

    const std::vector<CueRecord> log = media.CueLog();
    std::map<std::string, std::vector<float>> waveforms;
    std::vector<testing::AskedCue> asked;
    for (const CueRecord& cue : log) {
        const auto& waveform =
            waveforms.try_emplace(cue.file, testing::CueWaveform(CueFolder() + "/" + cue.file)).first->second;
        asked.push_back({cue.asked, &waveform});
    }
    ASSERT_GE(asked.size(), 19u) << "a select, 12 steps, a removal, a select, a step and 3 drops";
    const auto heard = testing::FindCues(recorder.Take(begin, asked.back().at, 100ms), asked, 150ms);
    ASSERT_EQ(heard.size(), asked.size());
    std::vector<double> lags;
    std::vector<double> stepErrors;
    double spacingError = 0;  // between any two cues in a row
    int broken = 0;           // heard with a gap inside
    for (std::size_t n = 0; n < heard.size(); ++n) {
        std::printf("%2zu %-16s asked %7.1f ms: started %.1f ms after, heard %d, whole %d, %.1f ms after\n", n,
                    log[n].file.c_str(), Ms(log[n].asked - begin), log[n].started ? Ms(*log[n].started - log[n].asked) : -1.0,
                    heard[n].heard, heard[n].whole, Ms(heard[n].lag));
        // Heard, and at its moment; a cue with a gap inside still counts as heard: under the removal effect's
        // load the server's graph now and then misses a period.
        EXPECT_TRUE(heard[n].heard) << "cue " << n << " (" << log[n].file << "), recording gaps: " << recorder.Gaps();
        EXPECT_LT(heard[n].lag, HeardWithin) << "cue " << n << " (" << log[n].file << ")";
        broken += heard[n].whole ? 0 : 1;
        lags.push_back(Ms(heard[n].lag));
        if (n > 0) {
            const double error = std::abs(Ms(heard[n].lag - heard[n - 1].lag));
            spacingError = std::max(spacingError, error);
            if (log[n].file == "move.wav" && log[n - 1].file == "move.wav") {
                stepErrors.push_back(error);
                EXPECT_LT(error, StepsWithin) << "steps " << n - 1 << " and " << n;
            }
            // Merged: cues asked apart (the drop's, 50 ms) heard nearer together than apart. (Two asked at once,
            // as the last step and the removal's, are heard at once by design.)
            const double apart = Ms(asked[n].at - asked[n - 1].at);
            if (apart >= 25.0) {
                EXPECT_LT(error, apart / 2) << "cues " << n - 1 << " and " << n << " asked " << apart << " ms apart, heard "
                                            << apart + Ms(heard[n].lag - heard[n - 1].lag);
            }
        }
    }
    std::sort(lags.begin(), lags.end());
    std::sort(stepErrors.begin(), stepErrors.end());
    std::printf("%zu cues heard %.1f ms after their request (median; longest %.1f ms); steps apart as asked within %.1f ms "
                "(median; at most %.1f ms), any two cues in a row within %.1f ms; %d with a gap inside\n",
                lags.size(), lags[lags.size() / 2], lags.back(), stepErrors[stepErrors.size() / 2], stepErrors.back(), spacingError,
                broken);
}

TEST_F(GameSound, AStalledServerLeavesTheGameMovingAndAnsweringAndItsCuesComeBack)
{
    LayOutTheBoard();
    program.hooks.RepaintAll();
    Settle();
    // The ball at I9 selected with the server answering: connected, and its cues uploaded.
    Key(Qt::Key_Right);
    for (int n = 0; n < 4; ++n) {
        Key(Qt::Key_Right);
        Key(Qt::Key_Up);
    }
    Key(Qt::Key_Space);
    media.WaitUntilIdle();
    ASSERT_EQ(media.CueLog().size(), 1u);
    ASSERT_TRUE(media.CueLog().back().started) << "the select cue, with the server running";

    // The walk to E1 completes the bottom row; the server stops at its fourth frame, for five seconds.
    StoppedServer server(serverPids);
    std::vector<Clock::time_point> frames;
    program.view.SetPause([&](std::uint32_t milliseconds) {
        frames.push_back(Clock::now());
        if (frames.size() == 4) {
            server.StopFor(5s);
        }
        Pause(milliseconds);
    });
    for (int n = 0; n < 4; ++n) {
        Key(Qt::Key_Left);
    }
    for (int n = 0; n < 8; ++n) {
        Key(Qt::Key_Down);
    }
    Key(Qt::Key_Return);
    ASSERT_EQ(testing::BallCount(program.state), 1) << "walked and swept the row of five";
    ASSERT_LT(Clock::now(), server.resumed) << "the move ended while the server was stopped";

    // Keys while it is still stopped: the cursor to A9 and the ball there selected, with its cue.
    std::vector<Clock::duration> answers;
    for (int n = 0; n < 4; ++n) {
        answers.push_back(Key(Qt::Key_Left));
    }
    for (int n = 0; n < 8; ++n) {
        answers.push_back(Key(Qt::Key_Up));
    }
    answers.push_back(Key(Qt::Key_Space));
    EXPECT_EQ(program.state.Selection.column, 0);
    ASSERT_LT(Clock::now(), server.resumed) << "the keys were answered while the server was stopped";

    Clock::duration longestFrameGap{};
    for (std::size_t n = 1; n < frames.size(); ++n) {
        longestFrameGap = std::max(longestFrameGap, frames[n] - frames[n - 1]);
    }
    const Clock::duration longestAnswer = *std::max_element(answers.begin(), answers.end());
    std::printf("server stopped: %zu frames, longest gap %.1f ms; %zu keys, longest answer %.1f ms\n", frames.size(),
                Ms(longestFrameGap), answers.size(), Ms(longestAnswer));
    // A frozen game waits the whole five seconds; the figures themselves are the bench's to judge.
    EXPECT_LT(longestFrameGap, 1s);
    EXPECT_LT(longestAnswer, 1s);

    // Nothing asked for while it was stopped sounds late; once it answers again, cues sound.
    std::this_thread::sleep_until(server.resumed + 200ms);
    program.hooks.PlayCue("select.wav");
    media.WaitUntilIdle();
    const std::vector<CueRecord> log = media.CueLog();
    int duringStop = 0;
    for (const CueRecord& cue : log) {
        if (cue.asked >= server.stopped && cue.asked < server.resumed) {
            ++duringStop;
            EXPECT_FALSE(cue.started) << cue.file << " asked " << Ms(cue.asked - server.stopped) << " ms into the stop";
        }
    }
    EXPECT_GE(duringStop, 10) << "the walk's last steps, the removal's and the select's cues";
    ASSERT_TRUE(log.back().started) << "the cue after the server resumed";
    EXPECT_LT(*log.back().started - log.back().asked, LateCueLimit);
}

}  // namespace
}  // namespace quinzola
