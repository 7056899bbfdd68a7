// Finds each asked-for cue in what the sink played, by its waveform: cues that follow each other closely
// (a walk's steps, 50 ms apart) run together with no silence between them, so only the shape tells
// where one starts, whether it was heard whole, or at all.
#pragma once

#include <string>
#include <vector>

#include "monitor_recorder.h"

namespace quinzola::testing {

// A cue file (16-bit PCM mono WAV) as the sink plays it: at 48 kHz, full scale 1.
std::vector<float> CueWaveform(const std::string& path);

// Cues of noise with the names and lengths of the wave files in `from`, written to `to`. The game's cues are
// tones, and two of one tone overlapping sound as one tone: which started when cannot be heard back. Noise
// tells every copy apart, and a server plays any cue of a length alike.
void WriteNoiseCues(const std::string& from, const std::string& to);

struct AskedCue {
    Clock::time_point at;
    const std::vector<float>* waveform;
};

struct HeardCue {
    bool heard = false;
    Clock::duration lag{};  // from the request to its first sample
    bool whole = false;     // its whole waveform, with no gap or break inside
};

// Each cue is looked for from 20 ms before to `longest` after it was asked for, in the order asked, and taken out of
// the recording once found.
std::vector<HeardCue> FindCues(Recording recording, const std::vector<AskedCue>& asked, Clock::duration longest);

}  // namespace quinzola::testing
