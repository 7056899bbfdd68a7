// A media layer for tests: logs every command and plays nothing.
#pragma once

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "media_commands.h"

namespace quinzola::testing {

class RecordingMedia : public MediaCommands {
public:
    // An alias answers "playing" from its "play" on when aliasesKeepPlaying is set, until the test takes it
    // out of playing; otherwise every cue has ended by the time it is asked about.
    explicit RecordingMedia(bool aliasesKeepPlaying = false) : keepPlaying_(aliasesKeepPlaying) {}

    int Send(std::string_view command, std::string& reply) override
    {
        commands.emplace_back(command);
        if (onCommand) {
            onCommand(command);
        }
        const ParsedCommand parsed = ParseMediaCommand(command);
        reply = parsed.verb == ParsedCommand::Verb::Status && playing.count(parsed.alias) ? "playing" : "";
        if (keepPlaying_ && parsed.verb == ParsedCommand::Verb::Play) {
            playing.insert(parsed.alias);
        }
        return MediaOk;
    }
    void Prepare(const std::vector<std::string>& fileNames) override { prepared.push_back(fileNames); }
    // How many times file was opened.
    std::size_t Plays(const std::string& file) const
    {
        return static_cast<std::size_t>(std::count_if(commands.begin(), commands.end(), [&](const std::string& c) {
            return c.rfind("open " + file + " ", 0) == 0;
        }));
    }

    std::vector<std::string> commands;
    std::vector<std::vector<std::string>> prepared;
    std::set<std::string> playing;
    // Called with every command as it comes, to look at the program at that moment.
    std::function<void(std::string_view)> onCommand;

private:
    bool keepPlaying_;
};

}  // namespace quinzola::testing
