// INI text read and written key by key, with the behaviour the profile store relies on:
// defaults for what is missing, values cut to capacity - 1, in-place replacement, keys appended
// to the end of their section and sections to the end of the text. Names match regardless of case.
#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quinzola {

// A parsed INI text that writes itself back byte for byte, changed only where a key was set.
// Lookups are indexed, so a file with many sections costs no more per read than a small one.
class IniDocument {
public:
    explicit IniDocument(std::string_view text = {});

    // The value of key in section, or fallback when either is missing. A present but empty value is
    // the empty text, not the fallback. At most capacity - 1 characters come back.
    std::string Get(std::string_view section, std::string_view key, std::string_view fallback,
                    std::size_t capacity) const;
    // Replaces the value where the key exists; otherwise adds the key at the end of its section,
    // or the section at the end of the text. Line breaks in value become spaces, so a value can
    // never add a line of its own.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    bool HasSection(std::string_view section) const;
    // Calls visit with the name of every section, in the order of the text.
    template <typename Visit>
    void ForEachSection(Visit visit) const
    {
        for (const Line& line : lines_) {
            if (const auto name = SectionName(line.content)) {
                visit(*name);
            }
        }
    }

    std::size_t LineCount() const { return lines_.size(); }
    bool Modified() const { return modified_; }
    std::string Text() const;

private:
    struct Line {
        std::string content;
        std::string_view ending;  // "\r\n", "\n" or "" for a last line without a break
    };
    using LineIt = std::list<Line>::iterator;
    struct Section {
        LineIt last;  // the header or the section's last non-blank line: new keys go after it
        std::unordered_map<std::string, LineIt> keys;
    };

    static std::optional<std::string_view> SectionName(std::string_view content);
    LineIt InsertAfter(LineIt at, std::string content);

    std::list<Line> lines_;
    std::unordered_map<std::string, Section> sections_;  // by lower-case name; the first of duplicates
    bool modified_ = false;
};

// The same on a plain INI file: a missing file reads as empty and is created by the first write.
std::string GetPrivateProfileString(const std::string& path, std::string_view section, std::string_view key,
                                    std::string_view fallback, std::size_t capacity);
bool WritePrivateProfileString(const std::string& path, std::string_view section, std::string_view key,
                               std::string_view value);

}  // namespace quinzola
