// The media command interface the cue player speaks: text commands on named aliases, with a text reply.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quinzola {

constexpr int MediaOk = 0;
constexpr int MediaUnknownCommand = 1;
constexpr int MediaNotOpen = 2;
constexpr int MediaCannotOpen = 3;

// Understands "status A mode", "stop A", "close A", "open FILE alias A", "set A audio left off" and
// "play A from 0" (the audio back end answers "left off" but keeps the cue centred). Returns MediaOk or an error code; a failed command changes nothing.
class MediaCommands {
public:
    virtual ~MediaCommands() = default;
    virtual int Send(std::string_view command, std::string& reply) = 0;
    // A hint that cues may follow soon (the player's hand is moving): whatever the first of these cues
    // would wait for may be done now, without blocking the caller.
    virtual void Prepare(const std::vector<std::string>& /*fileNames*/) {}
};

// A command split into its words.
struct ParsedCommand {
    enum class Verb { Status, Stop, Close, Open, SetLeftOff, Play, Unknown } verb = Verb::Unknown;
    std::string alias;
    std::string file;  // for Open
};

ParsedCommand ParseMediaCommand(std::string_view command);

}  // namespace quinzola
