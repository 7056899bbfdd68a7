#include "cue_matching.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace quinzola::testing {

namespace {

std::uint32_t Little(const char* bytes, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

// How much of the waveform matches the recording at `at`: 1 when it is all there at full level.
double Fit(const std::vector<float>& recording, std::size_t at, const std::vector<float>& waveform, double energy)
{
    double sum = 0;
    const std::size_t end = std::min(recording.size(), at + waveform.size());
    for (std::size_t i = at; i < end; ++i) {
        sum += recording[i] * waveform[i - at];
    }
    return sum / energy;
}

}  // namespace

std::vector<float> CueWaveform(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> source;
    std::uint32_t rate = 0;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::string id = file.substr(at, 4);
        const std::size_t size = Little(&file[at + 4], 4);
        if (id == "fmt " && size >= 16 && at + 16 <= file.size()) {
            rate = Little(&file[at + 12], 4);
        } else if (id == "data") {
            for (std::size_t i = at + 8; i + 1 < std::min(file.size(), at + 8 + size); i += 2) {
                source.push_back(static_cast<std::int16_t>(Little(&file[i], 2)) / 32768.0F);
            }
        }
        at += 8 + size + size % 2;
    }
    if (rate == 0 || source.empty()) {
        return {};
    }
    // Linear interpolation is enough to find the cue; the server's own resampler is finer.
    std::vector<float> waveform;
    const double step = static_cast<double>(rate) / Recording::Rate;
    for (double position = 0; position + 1 < static_cast<double>(source.size()); position += step) {
        const auto index = static_cast<std::size_t>(position);
        const double part = position - static_cast<double>(index);
        waveform.push_back(static_cast<float>(source[index] * (1 - part) + source[index + 1] * part));
    }
    return waveform;
}

std::vector<HeardCue> FindCues(Recording recording, const std::vector<AskedCue>& asked, Clock::duration longest)
{
    std::vector<HeardCue> found;
    struct Placed {
        std::size_t index;
        std::size_t at;
        double energy;
    };
    std::vector<Placed> placed;
    std::vector<float>& signal = recording.samples;
    const auto lagFrames = static_cast<std::size_t>(std::chrono::duration<double>(longest).count() * Recording::Rate);
    for (const AskedCue& cue : asked) {
        const std::vector<float>& waveform = *cue.waveform;
        double energy = 0;
        for (const float sample : waveform) {
            energy += double{sample} * sample;
        }
        // From a little before the request: PulseAudio's null sink renders ahead of time, and its monitor
        // shows a cue a few milliseconds "before" it was asked for.
        const std::size_t from = recording.IndexAt(cue.at - std::chrono::milliseconds(20));
        // The first place where most of it matches, then the best match just after it: a cue that follows
        // 50 ms later matches as well, and must not be taken for this one. Where nothing matches that well
        // (a cue heard in part), the best place in the whole window, which tells a broken cue from a lost one.
        std::size_t best = from;
        double bestFit = -1;
        std::size_t near = signal.size();
        std::size_t roughly = from;
        double roughFit = -1;
        for (std::size_t at = from; at < from + lagFrames && at < signal.size(); at += 4) {
            const double fit = Fit(signal, at, waveform, energy);
            if (fit > 0.6) {
                near = at;
                break;
            }
            if (fit > roughFit) {
                roughFit = fit;
                roughly = at;
            }
        }
        // Most of it matches from as far as two thirds of its length before the place where it all does.
        std::size_t span = waveform.size() * 2 / 3;
        if (near == signal.size()) {
            near = roughly >= from + 4 ? roughly - 4 : from;
            span = 8;
        }
        for (std::size_t at = near; at < near + span && at < signal.size(); ++at) {
            if (const double fit = Fit(signal, at, waveform, energy); fit > bestFit) {
                bestFit = fit;
                best = at;
            }
        }
        HeardCue heard;
        heard.heard = bestFit > 0.3;
        if (heard.heard) {
            for (std::size_t i = 0; i < waveform.size() && best + i < signal.size(); ++i) {
                signal[best + i] -= static_cast<float>(bestFit * waveform[i]);
            }
            heard.lag = recording.TimeAt(best) - cue.at;
            placed.push_back({found.size(), best, bestFit * bestFit * energy});
        }
        found.push_back(heard);
    }
    // Whole: once every cue is taken out, what is left where it sounded is a small part of it.
    for (const Placed& cue : placed) {
        const std::size_t length = asked[cue.index].waveform->size();
        double left = 0;
        for (std::size_t i = cue.at; i < cue.at + length && i < signal.size(); ++i) {
            left += double{signal[i]} * signal[i];
        }
        found[cue.index].whole = cue.at + length <= signal.size() && left < 0.1 * cue.energy;
    }
    return found;
}

}  // namespace quinzola::testing
