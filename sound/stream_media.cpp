// The media commands on the sound server's playback streams.
#include "stream_media.h"

#include <sys/time.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "pulse_library.h"

namespace quinzola {

namespace {

// Streams made ready for each kind of cue before its first play: a drop's three cues overlap each other
// and a removal's fanfare, and a step may sound under them.
constexpr std::size_t PreparedLanes = 4;
// PipeWire runs its graph in periods of 1024 frames unless a stream asks for less: a cue waiting for the
// next period would be heard up to 21 ms later. A stream's request of 128 frames at 48 kHz runs it in
// periods of 2.7 ms while a cue sounds, and only then (a corked stream asks for nothing).
constexpr std::uint32_t PeriodFrames = 128;
constexpr std::uint32_t BufferFrames = 2 * PeriodFrames;
// Kept handed over ahead of where a cue plays: a cue of the game whole at its start, a longer one topped up
// as it plays, so it never waits for the server's request (which comes a buffer's 5 ms before it would run
// dry) and a busy moment of this process leaves no gap in it.
constexpr std::chrono::seconds Ahead{1};
// How long the server may take to answer: a connection, a new stream, a cue's start. A start not answered
// in time is taken back, so a stalled server that wakes does not play it late.
constexpr std::chrono::seconds ConnectWait{2};
constexpr std::chrono::seconds StreamWait{1};
constexpr std::chrono::milliseconds StartWait{50};
// A cue still counts as sounding this long after its last sample is handed over: the server's buffer.
constexpr std::chrono::milliseconds OutputDelay{20};

std::optional<pa_sample_format_t> SampleFormat(SDL_AudioFormat format)
{
    switch (format) {
    case AUDIO_U8:
        return PA_SAMPLE_U8;
    case AUDIO_S16LSB:
        return PA_SAMPLE_S16LE;
    case AUDIO_S16MSB:
        return PA_SAMPLE_S16BE;
    case AUDIO_S32LSB:
        return PA_SAMPLE_S32LE;
    case AUDIO_S32MSB:
        return PA_SAMPLE_S32BE;
    case AUDIO_F32LSB:
        return PA_SAMPLE_FLOAT32LE;
    case AUDIO_F32MSB:
        return PA_SAMPLE_FLOAT32BE;
    default:
        return std::nullopt;
    }
}

std::size_t FrameBytes(const pa_sample_spec& layout)
{
    const std::size_t sample = layout.format == PA_SAMPLE_U8 ? 1 : layout.format == PA_SAMPLE_S16LE || layout.format == PA_SAMPLE_S16BE ? 2 : 4;
    return sample * layout.channels;
}

bool SameSpec(const pa_sample_spec& a, const pa_sample_spec& b)
{
    return a.format == b.format && a.rate == b.rate && a.channels == b.channels;
}

// A property list for one call, freed after it.
class Properties {
public:
    Properties(const PulseLibrary& pulse, std::initializer_list<std::pair<const char*, const char*>> values)
        : pulse_(pulse), list_(pulse.PropsNew())
    {
        for (const auto& [key, value] : values) {
            pulse_.SetProp(list_, key, value);
        }
    }
    ~Properties() { pulse_.PropsFree(list_); }
    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;
    pa_proplist* get() const { return list_; }

private:
    const PulseLibrary& pulse_;
    pa_proplist* list_;
};

// Holds the main loop's lock for a scope.
class Locked {
public:
    Locked(const PulseLibrary& pulse, pa_threaded_mainloop* loop) : pulse_(pulse), loop_(loop) { pulse_.Lock(loop_); }
    ~Locked() { pulse_.Unlock(loop_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    const PulseLibrary& pulse_;
    pa_threaded_mainloop* loop_;
};

}  // namespace

struct StreamBackend::Cue {
    pa_sample_spec layout;
    std::shared_ptr<const std::vector<std::uint8_t>> samples;
    Clock::duration length;
};

// One stream and the cue it plays, if any.
struct StreamBackend::Lane {
    StreamBackend* owner;
    pa_stream* stream;
    pa_sample_spec layout;
    int slot = -1;  // -1: free
    std::shared_ptr<const std::vector<std::uint8_t>> samples;
    std::size_t written = 0;
    Clock::time_point startedAt{};
    Clock::time_point endsAt{};
};

StreamBackend::StreamBackend() = default;

StreamBackend::~StreamBackend() { Disconnect(); }

void StreamBackend::Wake(void* self)
{
    auto* backend = static_cast<StreamBackend*>(self);
    backend->pulse_->Signal(backend->loop_, 0);
}

template <typename Done>
bool StreamBackend::WaitUntil(Done done, Clock::duration limit)
{
    if (done()) {
        return true;
    }
    // The loop's own timer ends the wait at the limit: pa_threaded_mainloop_wait has none.
    struct Alarm {
        StreamBackend* backend;
        bool rang = false;
    } alarm{this};
    timeval at{};
    ::gettimeofday(&at, nullptr);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(limit).count() + at.tv_usec;
    at.tv_sec += static_cast<time_t>(micros / 1000000);
    at.tv_usec = static_cast<suseconds_t>(micros % 1000000);
    pa_mainloop_api* api = pulse_->Api(loop_);
    pa_time_event* timer = api->time_new(
        api, &at,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
            auto* alarm = static_cast<Alarm*>(data);
            alarm->rang = true;
            Wake(alarm->backend);
        },
        &alarm);
    while (!done() && !alarm.rang) {
        pulse_->Wait(loop_);
    }
    api->time_free(timer);
    return done();
}

bool StreamBackend::Connect()
{
    Disconnect();
    pulse_ = LoadPulseLibrary();
    wave_ = LoadWaveLibrary();
    if (pulse_ == nullptr || wave_ == nullptr || (loop_ = pulse_->MainloopNew()) == nullptr) {
        return false;
    }
    const Properties name(*pulse_, {{PA_PROP_APPLICATION_NAME, "Quinzola"},
                                    {PA_PROP_APPLICATION_ID, "org.quinzola.Quinzola"},
                                    {PA_PROP_APPLICATION_ICON_NAME, "org.quinzola.Quinzola"}});
    context_ = pulse_->ContextNew(pulse_->Api(loop_), "Quinzola", name.get());
    if (context_ == nullptr || pulse_->MainloopStart(loop_) < 0) {
        Disconnect();
        return false;
    }
    bool ready = false;
    {
        const Locked locked(*pulse_, loop_);
        pulse_->ContextOnState(context_, [](pa_context*, void* self) { Wake(self); }, this);
        if (pulse_->ContextConnect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
            WaitUntil([this] { return !PA_CONTEXT_IS_GOOD(pulse_->ContextState(context_)) ||
                                      pulse_->ContextState(context_) == PA_CONTEXT_READY; },
                      ConnectWait);
            ready = pulse_->ContextState(context_) == PA_CONTEXT_READY;
        }
    }
    if (!ready) {
        Disconnect();
    }
    return ready;
}

void StreamBackend::Disconnect()
{
    if (loop_ == nullptr) {
        return;
    }
    {
        const Locked locked(*pulse_, loop_);
        for (const auto& lane : lanes_) {
            Release(lane->stream);
        }
        lanes_.clear();
        if (context_ != nullptr) {
            pulse_->ContextOnState(context_, nullptr, nullptr);
            pulse_->ContextDisconnect(context_);
            pulse_->ContextUnref(context_);
            context_ = nullptr;
        }
    }
    pulse_->MainloopStop(loop_);
    pulse_->MainloopFree(loop_);
    loop_ = nullptr;
}

// After the server went away and came back (a restart), the next cue connects anew.
bool StreamBackend::Reachable()
{
    if (context_ != nullptr) {
        const Locked locked(*pulse_, loop_);
        if (pulse_->ContextState(context_) == PA_CONTEXT_READY) {
            return true;
        }
    }
    return Connect();
}

const StreamBackend::Cue* StreamBackend::Decoded(const std::string& path)
{
    if (const auto found = cues_.find(path); found != cues_.end()) {
        return found->second.get();
    }
    std::unique_ptr<const Cue> cue;
    SDL_AudioSpec wave{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* file = wave_->FromFile(path.c_str(), "rb");
    if (file != nullptr && wave_->Load(file, 1, &wave, &buffer, &length) != nullptr) {
        const std::optional<pa_sample_format_t> format = SampleFormat(wave.format);
        const pa_sample_spec layout{format.value_or(PA_SAMPLE_INVALID), static_cast<std::uint32_t>(wave.freq), wave.channels};
        if (format && wave.freq > 0 && wave.channels > 0 && wave.channels <= PA_CHANNELS_MAX) {
            const std::size_t frames = length / FrameBytes(layout);
            cue = std::make_unique<const Cue>(Cue{
                layout, std::make_shared<const std::vector<std::uint8_t>>(buffer, buffer + length),
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(static_cast<double>(frames) / layout.rate))});
        }
        wave_->Free(buffer);
    }
    return cues_.emplace(path, std::move(cue)).first->second.get();
}

// Ends a stream with nothing of ours called back any more.
void StreamBackend::Release(pa_stream* stream)
{
    pulse_->StreamOnWritable(stream, nullptr, nullptr);
    pulse_->StreamOnState(stream, nullptr, nullptr);
    pulse_->StreamDisconnect(stream);
    pulse_->StreamUnref(stream);
}

StreamBackend::Lane* StreamBackend::NewLane(const pa_sample_spec& layout)
{
    const Properties role(*pulse_, {{PA_PROP_MEDIA_ROLE, "event"}, {PA_PROP_MEDIA_NAME, "Quinzola"}});
    pa_stream* stream = pulse_->StreamNew(context_, "Quinzola", &layout, nullptr, role.get());
    if (stream == nullptr) {
        return nullptr;
    }
    auto lane = std::make_unique<Lane>(Lane{this, stream, layout, -1, nullptr, 0, {}});
    pulse_->StreamOnState(stream, [](pa_stream*, void* self) { Wake(self); }, this);
    pulse_->StreamOnWritable(stream, &OnWritable, lane.get());
    const auto bytes = static_cast<std::uint32_t>(FrameBytes(layout));
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = BufferFrames * bytes;
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = PeriodFrames * bytes;
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    if (pulse_->StreamConnect(stream, nullptr, &buffer, flags, nullptr, nullptr) < 0 ||
        !WaitUntil([this, stream] { return pulse_->StreamState(stream) != PA_STREAM_CREATING; }, StreamWait) ||
        pulse_->StreamState(stream) != PA_STREAM_READY) {
        Release(stream);
        return nullptr;
    }
    lanes_.push_back(std::move(lane));
    return lanes_.back().get();
}

StreamBackend::Lane* StreamBackend::FreeLane(const pa_sample_spec& layout)
{
    for (const auto& lane : lanes_) {
        if (lane->slot < 0 && SameSpec(lane->layout, layout)) {
            return lane.get();
        }
    }
    return NewLane(layout);
}

void StreamBackend::OnWritable(pa_stream*, std::size_t bytes, void* lane)
{
    static_cast<Lane*>(lane)->owner->Feed(*static_cast<Lane*>(lane), bytes);
}

void StreamBackend::Feed(Lane& lane, std::size_t bytes)
{
    if (!lane.samples || lane.written >= lane.samples->size()) {
        return;
    }
    const std::size_t count = std::min(bytes, lane.samples->size() - lane.written);
    if (pulse_->StreamWrite(lane.stream, lane.samples->data() + lane.written, count, nullptr, 0, PA_SEEK_RELATIVE) == 0) {
        lane.written += count;
    }
}

// Writes what keeps the cue Ahead of where it plays now.
void StreamBackend::TopUp(Lane& lane, Clock::time_point now)
{
    const std::size_t frame = FrameBytes(lane.layout);
    const auto frames = static_cast<std::size_t>(std::chrono::duration<double>(now - lane.startedAt + Ahead).count() * lane.layout.rate);
    if (const std::size_t due = frames * frame; due > lane.written) {
        Feed(lane, due - lane.written);
    }
}

// Corks the lane and drops what it still holds: free for the next cue.
void StreamBackend::Park(Lane& lane)
{
    for (pa_operation* operation : {pulse_->StreamCork(lane.stream, 1, nullptr, nullptr),
                                    pulse_->StreamFlush(lane.stream, nullptr, nullptr)}) {
        if (operation != nullptr) {
            pulse_->OperationUnref(operation);
        }
    }
    lane.slot = -1;
    lane.samples.reset();
    lane.written = 0;
}

StreamBackend::Lane* StreamBackend::Playing(int slot)
{
    for (const auto& lane : lanes_) {
        if (lane->slot == slot) {
            return lane.get();
        }
    }
    return nullptr;
}

void StreamBackend::Load(const std::string& path)
{
    const Cue* cue = Decoded(path);
    if (cue == nullptr || !Reachable()) {
        return;
    }
    const Locked locked(*pulse_, loop_);
    const auto ready = static_cast<std::size_t>(std::count_if(
        lanes_.begin(), lanes_.end(), [cue](const auto& lane) { return SameSpec(lane->layout, cue->layout); }));
    for (std::size_t made = ready; made < PreparedLanes; ++made) {
        if (NewLane(cue->layout) == nullptr) {
            return;
        }
    }
}

bool StreamBackend::Start(int slot, const std::string& path)
{
    const Cue* cue = Decoded(path);
    if (cue == nullptr || !Reachable()) {
        return false;
    }
    const Locked locked(*pulse_, loop_);
    if (Lane* before = Playing(slot)) {
        Park(*before);
    }
    // Cues that ended unasked are parked here too, so their streams stop asking the graph to run.
    const Clock::time_point now = Clock::now();
    for (const auto& lane : lanes_) {
        if (lane->slot >= 0 && lane->endsAt <= now) {
            Park(*lane);
        }
    }
    Lane* lane = FreeLane(cue->layout);
    if (lane == nullptr) {
        return false;
    }
    lane->samples = cue->samples;
    lane->written = 0;
    lane->startedAt = Clock::now();
    TopUp(*lane, lane->startedAt);
    pa_operation* uncork = pulse_->StreamCork(lane->stream, 0, [](pa_stream*, int, void* self) { Wake(self); }, this);
    const bool started =
        uncork != nullptr && WaitUntil([this, uncork] { return pulse_->OperationState(uncork) != PA_OPERATION_RUNNING; }, StartWait);
    if (uncork != nullptr) {
        pulse_->OperationUnref(uncork);
    }
    if (!started) {
        Park(*lane);
        return false;
    }
    lane->slot = slot;
    lane->endsAt = lane->startedAt + cue->length + OutputDelay;
    return true;
}

void StreamBackend::Halt(int slot)
{
    if (loop_ == nullptr) {
        return;
    }
    const Locked locked(*pulse_, loop_);
    if (Lane* lane = Playing(slot)) {
        Park(*lane);
    }
}

bool StreamBackend::Sounding(int slot)
{
    if (loop_ == nullptr) {
        return false;
    }
    const Locked locked(*pulse_, loop_);
    Lane* lane = Playing(slot);
    if (lane == nullptr) {
        return false;
    }
    if (const Clock::time_point now = Clock::now(); now < lane->endsAt) {
        TopUp(*lane, now);
        return true;
    }
    Park(*lane);
    return false;
}

}  // namespace quinzola
