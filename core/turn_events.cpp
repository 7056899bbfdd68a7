// The cue of each turn event.
#include "turn_events.h"

#include <array>
#include <utility>

namespace quinzola {

namespace {

// One table pairs turn events with their sound files, and lookups in both directions scan it, so
// the two directions cannot disagree. A new event needs a row here and a larger array size.
constexpr std::array<std::pair<TurnEvent, const char*>, 9> Cues{{
    {TurnEvent::Selected, "select.wav"},
    {TurnEvent::NoRoute, "boing.wav"},
    {TurnEvent::Step, "move.wav"},
    {TurnEvent::Removed, "pickup.wav"},
    {TurnEvent::BallDropped, "Next.wav"},
    {TurnEvent::AverageReached, "avgbreak.wav"},
    {TurnEvent::PersonalRecordReached, "tada.wav"},
    {TurnEvent::TableRecordReached, "RecordBroken.wav"},
    {TurnEvent::GameOver, "GameOver.wav"},
}};

}  // namespace

const char* CueFile(TurnEvent event)
{
    for (const auto& [known, cue] : Cues) {
        if (known == event) {
            return cue;
        }
    }
    // An event without a row gets an empty name, not null.
    return "";
}

std::vector<std::string> AllCueFiles()
{
    std::vector<std::string> files;
    for (const auto& [event, cue] : Cues) {
        files.emplace_back(cue);
    }
    return files;
}

// The match is exact and case-sensitive: "Next.wav" gives BallDropped, "next.wav" gives nothing.
std::optional<TurnEvent> EventOfCue(std::string_view cue)
{
    for (const auto& [event, known] : Cues) {
        if (cue == known) {
            return event;
        }
    }
    return std::nullopt;
}

}  // namespace quinzola
