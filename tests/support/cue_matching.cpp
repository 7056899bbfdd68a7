#include "cue_matching.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <tuple>
#include <utility>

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

void WriteNoiseCues(const std::string& from, const std::string& to)
{
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        if (entry.path().extension() != ".wav") {
            continue;
        }
        const std::string name = entry.path().filename().string();
        const std::size_t frames = CueWaveform(entry.path().string()).size();
        // Noise in a band below 6 kHz, so a match is found between every fourth frame; at most a quarter of
        // full scale, so four cues at once do not clip. The last 8 ms silent, as in the game's own.
        std::mt19937 random(static_cast<std::uint32_t>(std::hash<std::string>{}(name)));
        std::uniform_int_distribution<int> white(-1024, 1024);
        std::string data;
        std::array<int, 8> recent{};
        for (std::size_t i = 0; i < frames; ++i) {
            recent[i % recent.size()] = white(random);
            int sample = 0;
            for (const int value : recent) {
                sample += value;
            }
            sample = i + Recording::Rate * 8 / 1000 < frames ? sample : 0;
            data += static_cast<char>(sample & 0xff);
            data += static_cast<char>((sample >> 8) & 0xff);
        }
        const auto little = [](std::uint32_t value, int size) {
            std::string bytes;
            for (int i = 0; i < size; ++i) {
                bytes += static_cast<char>((value >> (8 * i)) & 0xff);
            }
            return bytes;
        };
        const auto size = static_cast<std::uint32_t>(data.size());
        std::ofstream(to + "/" + name, std::ios::binary)
            << "RIFF" << little(36 + size, 4) << "WAVE" << "fmt " << little(16, 4) << little(1, 2) << little(1, 2)
            << little(Recording::Rate, 4) << little(Recording::Rate * 2, 4) << little(2, 2) << little(16, 2) << "data"
            << little(size, 4) << data;
    }
}

std::vector<HeardCue> FindCues(Recording recording, const std::vector<AskedCue>& asked, Clock::duration longest)
{
    std::vector<float>& signal = recording.samples;
    const auto lagFrames = static_cast<std::size_t>(std::chrono::duration<double>(longest).count() * Recording::Rate);
    struct Candidate {
        std::size_t from = 0;  // where it is looked for
        std::size_t to = 0;
        double energy = 0;
        bool placed = false;
        bool stale = true;  // what is left changed where it is looked for
        std::size_t at = 0;  // its best place in what is left
        double fit = -1;
    };
    std::vector<Candidate> candidates(asked.size());
    for (std::size_t n = 0; n < asked.size(); ++n) {
        Candidate& c = candidates[n];
        for (const float sample : *asked[n].waveform) {
            c.energy += double{sample} * sample;
        }
        // From a little before the request: PulseAudio's null sink renders ahead of time, and its monitor
        // shows a cue a few milliseconds "before" it was asked for.
        c.from = std::min(signal.size(), recording.IndexAt(asked[n].at - std::chrono::milliseconds(20)));
        c.to = std::min(signal.size(), c.from + lagFrames);
    }
    const auto lookFor = [&](Candidate& c, const std::vector<float>& waveform) {
        c.fit = -1;
        for (std::size_t at = c.from; at < c.to; at += 4) {
            if (const double fit = Fit(signal, at, waveform, c.energy); fit > c.fit) {
                c.fit = fit;
                c.at = at;
            }
        }
        const std::size_t coarse = c.at;
        for (std::size_t at = coarse >= c.from + 3 ? coarse - 3 : c.from; at < coarse + 4 && at < c.to; ++at) {
            if (const double fit = Fit(signal, at, waveform, c.energy); fit > c.fit) {
                c.fit = fit;
                c.at = at;
            }
        }
        c.stale = false;
    };
    // Cues overlap: a long one under the next (a record's fanfare under a select) and the drop's three (98 ms
    // long, 50 ms apart). So the cue whose taking out leaves least of the recording is placed first, then the
    // next in what is left: the loudest, longest no longer hides the others. Each played at full level, so a
    // fit above 1 is another cue under it, which stays.
    const auto taken = [](const Candidate& c) {
        const double level = std::min(c.fit, 1.0);
        return c.energy * (2 * level * c.fit - level * level);
    };
    for (;;) {
        Candidate* best = nullptr;
        for (std::size_t n = 0; n < asked.size(); ++n) {
            Candidate& c = candidates[n];
            if (c.placed) {
                continue;
            }
            if (c.stale) {
                lookFor(c, *asked[n].waveform);
            }
            // Below 0.3, what matches is noise or the tail of another cue.
            if (c.fit > 0.3 && (best == nullptr || taken(c) > taken(*best))) {
                best = &c;
            }
        }
        if (best == nullptr) {
            break;
        }
        // The same cue asked for again sounds the same: the place answers the latest of those requests it may
        // follow, so that the earlier ones still find theirs before it.
        const std::vector<float>& waveform = *asked[static_cast<std::size_t>(best - candidates.data())].waveform;
        for (std::size_t n = asked.size(); n-- > 0;) {
            Candidate& c = candidates[n];
            if (&c == best) {
                break;
            }
            if (!c.placed && asked[n].waveform == &waveform && c.from <= best->at && best->at < c.to) {
                std::swap(c.at, best->at);
                std::swap(c.fit, best->fit);
                best->stale = true;
                best = &c;
                break;
            }
        }
        best->placed = true;
        const double level = std::min(best->fit, 1.0);
        const std::size_t end = std::min(signal.size(), best->at + waveform.size());
        for (std::size_t i = best->at; i < end; ++i) {
            signal[i] -= static_cast<float>(level * waveform[i - best->at]);
        }
        for (std::size_t n = 0; n < asked.size(); ++n) {
            Candidate& c = candidates[n];
            c.stale = c.stale || (c.from < end && best->at < c.to + asked[n].waveform->size());
        }
    }
    // A cue asked for twice sounds the same twice: which place answers which request is told by their order.
    std::vector<bool> ordered(asked.size());
    for (std::size_t n = 0; n < asked.size(); ++n) {
        std::vector<std::size_t> same;
        std::vector<std::pair<std::size_t, double>> places;
        for (std::size_t m = n; m < asked.size(); ++m) {
            if (!ordered[m] && asked[m].waveform == asked[n].waveform) {
                ordered[m] = true;
                if (candidates[m].placed) {
                    same.push_back(m);
                    places.emplace_back(candidates[m].at, candidates[m].fit);
                }
            }
        }
        std::sort(places.begin(), places.end());
        for (std::size_t k = 0; k < same.size(); ++k) {
            std::tie(candidates[same[k]].at, candidates[same[k]].fit) = places[k];
        }
    }
    // Whole: once every cue is taken out, what is left where it sounded is a small part of it.
    std::vector<HeardCue> found(asked.size());
    for (std::size_t n = 0; n < asked.size(); ++n) {
        const Candidate& c = candidates[n];
        if (!c.placed) {
            continue;
        }
        const std::size_t length = asked[n].waveform->size();
        double left = 0;
        for (std::size_t i = c.at; i < c.at + length && i < signal.size(); ++i) {
            left += double{signal[i]} * signal[i];
        }
        found[n].heard = true;
        found[n].lag = recording.TimeAt(c.at) - asked[n].at;
        found[n].whole = c.at + length <= signal.size() && left < 0.1 * c.fit * c.fit * c.energy;
    }
    return found;
}

}  // namespace quinzola::testing
