// Parsing the media command texts.
#include "media_commands.h"

#include <vector>

namespace quinzola {

namespace {

// Runs of spaces give no empty words. The views point into text, so they are valid only as long as
// the caller's characters are.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            break;
        }
        text.remove_prefix(start);
        const std::size_t end = text.find(' ');
        words.push_back(text.substr(0, end));
        // The last word has no space after it, so end is npos and the whole rest is removed; npos
        // itself would be past the end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    }
    return words;
}

}  // namespace

// Word count and fixed words must all match, otherwise the verb stays Unknown. A file name with a
// space adds a word, so "open a b.wav alias DEV0" is Unknown.
ParsedCommand ParseMediaCommand(std::string_view command)
{
    using Verb = ParsedCommand::Verb;
    const std::vector<std::string_view> w = Words(command);
    ParsedCommand parsed;
    if (w.size() == 3 && w[0] == "status" && w[2] == "mode") {
        parsed = {Verb::Status, std::string(w[1]), {}};
    } else if (w.size() == 2 && w[0] == "stop") {
        parsed = {Verb::Stop, std::string(w[1]), {}};
    } else if (w.size() == 2 && w[0] == "close") {
        parsed = {Verb::Close, std::string(w[1]), {}};
    } else if (w.size() == 4 && w[0] == "open" && w[2] == "alias") {
        // "open a.wav alias DEV0" gives alias "DEV0" and file "a.wav", copied so that they outlive
        // the command text.
        parsed = {Verb::Open, std::string(w[3]), std::string(w[1])};
    } else if (w.size() == 5 && w[0] == "set" && w[2] == "audio" && w[3] == "left" && w[4] == "off") {
        parsed = {Verb::SetLeftOff, std::string(w[1]), {}};
    } else if (w.size() == 4 && w[0] == "play" && w[2] == "from" && w[3] == "0") {
        parsed = {Verb::Play, std::string(w[1]), {}};
    }
    return parsed;
}

}  // namespace quinzola
