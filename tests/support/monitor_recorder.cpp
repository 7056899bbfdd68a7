// The monitor is recorded in fragments of 256 frames at 48 kHz, no shorter than the period the game's cues
// ask for, so the recorder does not make the server faster than the game alone would. A fragment arrives as
// the sink plays its last frames; every sample's time comes from the frame count and the earliest arrival
// among the fragments near it, so delivery jitter does not blur it, nor a frame the server skipped.
#include "monitor_recorder.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace quinzola::testing {

namespace {
constexpr int Rate = 48000;
constexpr int Silence = 30;                   // peak below this, of 32767, is silence
constexpr std::int64_t GapFrames = Rate / 1000;  // a millisecond
// How far from a frame the chunks that time it may lie: 50 ms. Farther ones, from before a change of the
// server's graph (its period, a skip), time it too early.
constexpr std::int64_t NearFrames = Rate / 20;
}  // namespace

struct MonitorRecorder::State {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    std::mutex mutex;
    std::int64_t frames = 0;                   // recorded since the recorder was last paused
    std::vector<std::pair<std::int64_t, double>> chunks;     // last frame, arrival (steady clock seconds)
    std::vector<std::pair<std::int64_t, std::int64_t>> sound;  // [first, last] frames of each burst
    std::vector<float> left;                                   // every frame since the pause
    std::vector<float> right;
    std::atomic<int> overflows{0};
    std::atomic<int> holes{0};

    void Read()
    {
        const void* data = nullptr;
        std::size_t bytes = 0;
        while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0) {
            const Clock::time_point now = Clock::now();
            const std::lock_guard lock(mutex);
            const auto* samples = static_cast<const std::int16_t*>(data);
            const std::int64_t count = static_cast<std::int64_t>(bytes / 4);
            for (std::int64_t i = 0; i < count; ++i) {
                left.push_back(data != nullptr ? samples[2 * i] / 32768.0F : 0.0F);
                right.push_back(data != nullptr ? samples[2 * i + 1] / 32768.0F : 0.0F);
                if (data == nullptr) {
                    ++holes;
                    continue;
                }
                const int peak = std::max(std::abs(int{samples[2 * i]}), std::abs(int{samples[2 * i + 1]}));
                if (peak < Silence) {
                    continue;
                }
                const std::int64_t frame = frames + i;
                if (!sound.empty() && frame - sound.back().second <= GapFrames) {
                    sound.back().second = frame;
                } else {
                    sound.emplace_back(frame, frame);
                }
            }
            // A chunk arrives as the sink plays the period it ends with: its last frame is heard then, within
            // that period (2.7 ms at the 128 frames the game's cues ask for) and the chunk's way here.
            const double arrival = std::chrono::duration<double>(now.time_since_epoch()).count();
            if (count > 0) {
                chunks.emplace_back(frames + count - 1, arrival);
            }
            frames += count;
            pa_stream_drop(stream);
        }
    }

    Clock::time_point TimeOf(std::int64_t frame) const
    {
        // Each chunk near the frame bounds its time from above; the server may skip or repeat frames when
        // its graph changes, so only chunks within NearFrames count, as in Recording::TimeAt.
        const auto near = std::lower_bound(chunks.begin(), chunks.end(), std::make_pair(frame - NearFrames, 0.0));
        double seconds = std::numeric_limits<double>::max();
        for (auto chunk = near; chunk != chunks.end() && chunk->first <= frame + NearFrames; ++chunk) {
            seconds = std::min(seconds, chunk->second - static_cast<double>(chunk->first - frame) / Rate);
        }
        return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
    }

    bool Wait(pa_operation* operation)
    {
        if (operation == nullptr) {
            return false;
        }
        while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) {
            pa_threaded_mainloop_wait(loop);
        }
        pa_operation_unref(operation);
        return true;
    }
};

MonitorRecorder::MonitorRecorder() : state_(std::make_unique<State>())
{
    State& s = *state_;
    s.loop = pa_threaded_mainloop_new();
    s.context = pa_context_new(pa_threaded_mainloop_get_api(s.loop), "quinzola bench monitor");
    pa_context_set_state_callback(
        s.context, [](pa_context*, void* loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0); },
        s.loop);
    pa_threaded_mainloop_start(s.loop);
    pa_threaded_mainloop_lock(s.loop);
    if (pa_context_connect(s.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) == 0) {
        while (PA_CONTEXT_IS_GOOD(pa_context_get_state(s.context)) && pa_context_get_state(s.context) != PA_CONTEXT_READY) {
            pa_threaded_mainloop_wait(s.loop);
        }
    }
    if (pa_context_get_state(s.context) == PA_CONTEXT_READY) {
        const pa_sample_spec format{PA_SAMPLE_S16LE, Rate, 2};
        s.stream = pa_stream_new(s.context, "monitor", &format, nullptr);
        pa_stream_set_read_callback(
            s.stream, [](pa_stream*, std::size_t, void* state) { static_cast<State*>(state)->Read(); }, &s);
        pa_stream_set_overflow_callback(
            s.stream, [](pa_stream*, void* state) { ++static_cast<State*>(state)->overflows; }, &s);
        pa_stream_set_state_callback(
            s.stream, [](pa_stream*, void* loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0); },
            s.loop);
        pa_buffer_attr attributes{};
        attributes.maxlength = static_cast<std::uint32_t>(-1);
        attributes.fragsize = 256 * 4;
        pa_stream_connect_record(s.stream, "@DEFAULT_MONITOR@", &attributes,
                                 static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED));
        while (pa_stream_get_state(s.stream) == PA_STREAM_CREATING) {
            pa_threaded_mainloop_wait(s.loop);
        }
    }
    pa_threaded_mainloop_unlock(s.loop);
}

MonitorRecorder::~MonitorRecorder()
{
    State& s = *state_;
    pa_threaded_mainloop_stop(s.loop);
    if (s.stream != nullptr) {
        pa_stream_disconnect(s.stream);
        pa_stream_unref(s.stream);
    }
    pa_context_disconnect(s.context);
    pa_context_unref(s.context);
    pa_threaded_mainloop_free(s.loop);
}

bool MonitorRecorder::Connected() const
{
    return state_->stream != nullptr && pa_stream_get_state(state_->stream) == PA_STREAM_READY;
}

void MonitorRecorder::Start()
{
    State& s = *state_;
    pa_threaded_mainloop_lock(s.loop);
    // Everything recorded before the pause has been read by now (it came before the pause's answer), so
    // a new count of frames begins; a running recording goes on, and late chunks keep their times.
    if (pa_stream_is_corked(s.stream) != 0) {
        {
            const std::lock_guard lock(s.mutex);
            s.frames = 0;
            s.chunks.clear();
            s.sound.clear();
            s.left.clear();
            s.right.clear();
        }
        // Not waited for: the cue is asked for at once, as the game would, while the sink wakes.
        if (pa_operation* operation = pa_stream_cork(s.stream, 0, nullptr, nullptr)) {
            pa_operation_unref(operation);
        }
    }
    pa_threaded_mainloop_unlock(s.loop);
}

void MonitorRecorder::Pause()
{
    State& s = *state_;
    pa_threaded_mainloop_lock(s.loop);
    s.Wait(pa_stream_cork(s.stream, 1, [](pa_stream*, int, void* loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0); }, s.loop));
    pa_threaded_mainloop_unlock(s.loop);
}

bool MonitorRecorder::SinkSuspended()
{
    State& s = *state_;
    bool suspended = false;
    struct Query {
        State* state;
        bool* suspended;
    } query{&s, &suspended};
    pa_threaded_mainloop_lock(s.loop);
    s.Wait(pa_context_get_sink_info_by_name(
        s.context, "@DEFAULT_SINK@",
        [](pa_context*, const pa_sink_info* info, int, void* data) {
            auto* q = static_cast<Query*>(data);
            if (info != nullptr) {
                *q->suspended = info->state == PA_SINK_SUSPENDED;
            }
            pa_threaded_mainloop_signal(q->state->loop, 0);
        },
        &query));
    pa_threaded_mainloop_unlock(s.loop);
    return suspended;
}

int MonitorRecorder::Gaps() const { return state_->overflows + state_->holes; }

int MonitorRecorder::PlayingStreams()
{
    State& s = *state_;
    struct Query {
        State* state;
        int count = 0;
    } query{&s};
    pa_threaded_mainloop_lock(s.loop);
    s.Wait(pa_context_get_sink_input_info_list(
        s.context,
        [](pa_context*, const pa_sink_input_info* info, int, void* data) {
            auto* q = static_cast<Query*>(data);
            q->count += info != nullptr && info->corked == 0 ? 1 : 0;
            pa_threaded_mainloop_signal(q->state->loop, 0);
        },
        &query));
    pa_threaded_mainloop_unlock(s.loop);
    return query.count;
}

Clock::time_point Recording::TimeAt(std::size_t index) const
{
    const auto after = [](std::size_t frames) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(static_cast<double>(frames) / Rate));
    };
    // The earliest bound of the chunks near it: each arrived once its first sample was heard, or later.
    constexpr auto Near = static_cast<std::size_t>(NearFrames);
    const auto from = std::lower_bound(arrivals.begin(), arrivals.end(), std::make_pair(index > Near ? index - Near : 0, Clock::time_point::min()));
    std::optional<Clock::time_point> bound;
    for (auto chunk = from; chunk != arrivals.end() && chunk->first <= index + Near; ++chunk) {
        const Clock::time_point time = chunk->first <= index ? chunk->second + after(index - chunk->first) : chunk->second - after(chunk->first - index);
        bound = bound ? std::min(*bound, time) : time;
    }
    return bound ? *bound : start + after(index);
}

std::size_t Recording::IndexAt(Clock::time_point time) const
{
    // Times grow with the index, up to the few frames a skip or a repeat moves them.
    std::size_t low = 0;
    std::size_t high = samples.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (TimeAt(middle) < time) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

Recording MonitorRecorder::Take(Clock::time_point since, Clock::time_point last, std::chrono::milliseconds quiet)
{
    Bursts(since, last, quiet);
    State& s = *state_;
    const std::lock_guard lock(s.mutex);
    Recording recording;
    if (s.chunks.empty()) {
        return recording;
    }
    std::int64_t first = 0;
    while (first < static_cast<std::int64_t>(s.left.size()) && s.TimeOf(first) < since) {
        ++first;
    }
    recording.start = s.TimeOf(first);
    for (const auto& [last, arrival] : s.chunks) {
        if (last >= first) {
            const auto since = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(arrival));
            recording.arrivals.emplace_back(static_cast<std::size_t>(last - first), Clock::time_point(since));
        }
    }
    recording.samples.assign(s.left.begin() + first, s.left.end());
    recording.right.assign(s.right.begin() + first, s.right.end());
    return recording;
}

std::vector<Burst> MonitorRecorder::Bursts(Clock::time_point since, Clock::time_point last, std::chrono::milliseconds quiet)
{
    State& s = *state_;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    const std::int64_t quietFrames = Rate * quiet.count() / 1000;
    while (Clock::now() < deadline) {
        {
            const std::lock_guard lock(s.mutex);
            if (!s.sound.empty() && s.TimeOf(s.sound.back().first) >= last && s.frames - s.sound.back().second >= quietFrames) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const std::lock_guard lock(s.mutex);
    std::vector<Burst> bursts;
    for (const auto& [first, end] : s.sound) {
        if (s.TimeOf(first) >= since) {
            bursts.push_back({s.TimeOf(first), s.TimeOf(end + 1) - s.TimeOf(first)});
        }
    }
    return bursts;
}

}  // namespace quinzola::testing
