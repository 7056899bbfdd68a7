// The media layer over a backend that can be held, as a stalled sound server holds its callers: the
// caller never waits, the answers stay right, and a cue that could not start near its moment is dropped.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "cue_player.h"
#include "media_layer.h"

namespace quinzola {
namespace {

using namespace std::chrono_literals;

// What the backend was asked, and a gate that holds every call while closed.
struct Server {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = true;
    std::chrono::milliseconds startTakes{0};
    std::vector<std::string> calls;
    std::set<int> sounding;

    void Pass(const std::string& call)
    {
        std::unique_lock lock(mutex);
        opened.wait(lock, [this] { return open; });
        calls.push_back(call);
    }
    void Hold()
    {
        const std::lock_guard lock(mutex);
        open = false;
    }
    void Release()
    {
        {
            const std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
    std::vector<std::string> Calls()
    {
        const std::lock_guard lock(mutex);
        return calls;
    }
};

class HeldBackend final : public CueBackend {
public:
    explicit HeldBackend(std::shared_ptr<Server> server) : server_(std::move(server)) {}
    bool Connect() override
    {
        server_->Pass("connect");
        return true;
    }
    void Load(const std::string& path) override { server_->Pass("load " + Name(path)); }
    bool Start(int slot, const std::string& path) override
    {
        server_->Pass("start " + std::to_string(slot) + " " + Name(path));
        std::this_thread::sleep_for(server_->startTakes);
        const std::lock_guard lock(server_->mutex);
        server_->sounding.insert(slot);
        return true;
    }
    void Halt(int slot) override
    {
        server_->Pass("halt " + std::to_string(slot));
        const std::lock_guard lock(server_->mutex);
        server_->sounding.erase(slot);
    }
    bool Sounding(int slot) override
    {
        const std::lock_guard lock(server_->mutex);
        return server_->sounding.count(slot) != 0;
    }

private:
    static std::string Name(const std::string& path) { return path.substr(path.rfind('/') + 1); }
    std::shared_ptr<Server> server_;
};

class MediaLayerTest : public ::testing::Test {
protected:
    std::string Status(const char* alias)
    {
        std::string reply;
        media->Send(std::string("status ") + alias + " mode", reply);
        return reply;
    }

    std::shared_ptr<Server> server = std::make_shared<Server>();
    std::unique_ptr<MediaLayer> media =
        std::make_unique<MediaLayer>(std::vector<std::string>{QUINZOLA_SOUND_SOURCE_DIR}, std::make_unique<HeldBackend>(server));
};

// A server that stops answering in the middle of a walk: every command still answers at once, the cues
// asked for meanwhile are dropped, not played late, and the cues come back when it answers again.
TEST_F(MediaLayerTest, AStalledServerHoldsNoCallerAndGetsNoLateCue)
{
    media->KeepCueLog();
    PlayCue(*media, 0, "select.wav");
    media->WaitUntilIdle();
    ASSERT_EQ(server->Calls(), (std::vector<std::string>{"connect", "start 0 select.wav"}));

    server->Hold();
    for (int step = 0; step < 5; ++step) {
        PlayCue(*media, 0, "move.wav");  // would never return if a command waited on the server
    }
    EXPECT_EQ(Status("DEV0"), "playing");
    EXPECT_EQ(Status("DEV5"), "playing") << "each cue of the stall took the next alias";
    std::this_thread::sleep_for(LateCueLimit + 50ms);
    server->Release();
    media->WaitUntilIdle();
    // The first step was on its way to the server as it stalled: halted as soon as the server took it.
    EXPECT_EQ(server->Calls(),
              (std::vector<std::string>{"connect", "start 0 select.wav", "start 1 move.wav", "halt 1"}));
    EXPECT_EQ(Status("DEV5"), "stopped") << "a dropped cue frees its alias";

    PlayCue(*media, 0, "pickup.wav");
    media->WaitUntilIdle();
    EXPECT_EQ(server->Calls().back(), "start 1 pickup.wav") << "the lowest alias not playing";
    EXPECT_EQ(Status("DEV0"), "playing") << "the cue before the stall still sounds";
    const std::vector<CueRecord> log = media->CueLog();
    ASSERT_EQ(log.size(), 7u);
    EXPECT_TRUE(log.front().started && log.back().started);
    for (std::size_t n = 1; n < 6; ++n) {
        EXPECT_EQ(log[n].file, "move.wav");
        EXPECT_FALSE(log[n].started) << "cue " << n;
    }
}

// A start that returns only after the cue's moment has passed (the server woke under it) is halted.
TEST_F(MediaLayerTest, ACueStartedTooLateIsHalted)
{
    server->startTakes = LateCueLimit + 50ms;
    PlayCue(*media, 0, "select.wav");
    media->WaitUntilIdle();
    EXPECT_EQ(server->Calls(), (std::vector<std::string>{"connect", "start 0 select.wav", "halt 0"}));
    EXPECT_EQ(Status("DEV0"), "stopped");
}

// Starts and halts go before the uploads of a preparation, and in the order asked.
TEST_F(MediaLayerTest, CuesGoBeforeLoads)
{
    server->Hold();
    PlayCue(*media, 0, "select.wav");  // the worker is held on it, or takes it first
    media->Prepare({"move.wav", "pickup.wav", "no-such.wav"});
    PlayCue(*media, 0, "tada.wav");
    std::string reply;
    media->Send("stop DEV1", reply);
    server->Release();
    media->WaitUntilIdle();
    EXPECT_EQ(server->Calls(), (std::vector<std::string>{"connect", "start 0 select.wav", "start 1 tada.wav", "halt 1",
                                                         "load move.wav", "load pickup.wav"}));
}

// Quitting while the server holds the worker does not wait for it.
TEST_F(MediaLayerTest, QuittingLeavesAHeldWorkerBehind)
{
    server->Hold();
    PlayCue(*media, 0, "select.wav");
    media.reset();  // would never return if it joined the held worker
    server->Release();
}

}  // namespace
}  // namespace quinzola
