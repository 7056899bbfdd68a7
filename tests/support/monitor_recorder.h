// Records what the default sink plays, at its monitor, through the sound server's Pulse protocol (PulseAudio
// itself or pipewire-pulse), so a cue is timed when it is heard rather than when it is handed over.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quinzola::testing {

using Clock = std::chrono::steady_clock;

// A stretch of sound between silences of at least a millisecond.
struct Burst {
    Clock::time_point start;
    Clock::duration length;
};

// What the sink played over a stretch of time, at 48 kHz, full scale 1.
struct Recording {
    Clock::time_point start;  // when samples[0] was heard
    std::vector<float> samples;  // the left channel
    std::vector<float> right;
    // Where the recorder received a chunk: its last sample, heard at that moment at the latest. The server
    // skips or repeats frames when its graph changes, so a sample's time is told by the chunks near it, not
    // by counting from the start. Without any, samples follow each other at the rate from the start.
    std::vector<std::pair<std::size_t, Clock::time_point>> arrivals;
    static constexpr int Rate = 48000;
    Clock::time_point TimeAt(std::size_t index) const;
    std::size_t IndexAt(Clock::time_point time) const;
};

class MonitorRecorder {
public:
    MonitorRecorder();
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    bool Connected() const;
    // Records (again); paused, the recorder keeps nothing of the sink awake, so it may suspend.
    void Start();
    void Pause();
    // Whether the default sink is suspended now.
    bool SinkSuspended();
    // How often the recording lost something (it was read too late, or the server left a hole).
    int Gaps() const;
    // How many streams play to the server's sinks now (not corked).
    int PlayingStreams();
    // The bursts that started from `since` on, once one has started after `last` and `quiet` silence
    // followed it (or after 5 s).
    std::vector<Burst> Bursts(Clock::time_point since, Clock::time_point last, std::chrono::milliseconds quiet);
    // The same wait, and what was heard from `since` on.
    Recording Take(Clock::time_point since, Clock::time_point last, std::chrono::milliseconds quiet);

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace quinzola::testing
