// INI text read and written key by key.
#include "private_profile.h"

#include <algorithm>

#include "atomic_file.h"

namespace quinzola {

namespace {

// Keeps an INI text as a list of lines and, beside it, an index from lower-case section and key
// names to iterators into that list. The constructor fills both, Get reads through the index, Set
// edits or inserts a line and updates the index, and Text joins the lines again. The index depends
// on list iterators staying valid when other lines are inserted. The two file functions build a
// fresh document on each call.
constexpr std::string_view CrLf = "\r\n";

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Lower(std::string_view name)
{
    std::string lower(name);
    // Only A to Z change, whatever the locale; other bytes, such as those of accented letters,
    // must match exactly.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; });
    return lower;
}

// Where the value of a "key=value" line lies, blanks around it left out.
struct KeyValue {
    // Points into the parsed line, so it must not be used once that line's text has changed.
    std::string_view key;
    std::size_t valueBegin;
    std::size_t valueEnd;
};

std::optional<KeyValue> ParseKeyLine(std::string_view content)
{
    // The first '=' splits the line, so a value may hold more of them. "name = Anna " gives the
    // key "name", begin 7 and end 11.
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t begin = equals + 1;
    std::size_t end = content.size();
    while (begin < end && IsBlank(content[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(content[end - 1])) {
        --end;
    }
    return KeyValue{Trim(content.substr(0, equals)), begin, end};
}

std::string OneLine(std::string_view value)
{
    std::string line(value);
    std::replace_if(line.begin(), line.end(), [](char ch) { return ch == '\r' || ch == '\n'; }, ' ');
    return line;
}

}  // namespace

std::optional<std::string_view> IniDocument::SectionName(std::string_view content)
{
    content = Trim(content);
    if (content.empty() || content.front() != '[') {
        return std::nullopt;
    }
    const std::size_t close = content.find(']');
    // A header without ']' runs to the end of the line: "[Anna" and "[ Anna ] x" both give "Anna".
    return Trim(content.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

IniDocument::IniDocument(std::string_view text)
{
    Section* current = nullptr;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t newline = text.find('\n', begin);
        const std::size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
        std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        std::string_view ending;
        if (newline != std::string_view::npos) {
            const bool crlf = end > begin && text[end - 1] == '\r';
            end -= crlf ? 1 : 0;
            // A view of a literal, not of text, so it stays valid after the caller's buffer is
            // gone.
            ending = crlf ? CrLf : std::string_view("\n");
        }
        const LineIt line = lines_.insert(lines_.end(), Line{std::string(text.substr(begin, end - begin)), ending});
        begin = next;

        if (const auto name = SectionName(line->content)) {
            const auto [it, inserted] = sections_.try_emplace(Lower(*name), Section{line, {}});
            current = inserted ? &it->second : nullptr;  // later duplicates are not looked at
            continue;
        }
        if (current == nullptr || Trim(line->content).empty()) {
            continue;
        }
        // Comments and other lines without '=' count too, blank ones do not, so a new key lands
        // before the blank lines that part this section from the next.
        current->last = line;
        if (const auto entry = ParseKeyLine(line->content)) {
            // try_emplace keeps the first of repeated keys, and that is the line Get and Set work
            // on.
            current->keys.try_emplace(Lower(entry->key), line);
        }
    }
}

bool IniDocument::HasSection(std::string_view section) const { return sections_.count(Lower(section)) != 0; }

std::string IniDocument::Get(std::string_view section, std::string_view key, std::string_view fallback,
                             std::size_t capacity) const
{
    std::string_view value = fallback;
    if (const auto found = sections_.find(Lower(section)); found != sections_.end()) {
        if (const auto line = found->second.keys.find(Lower(key)); line != found->second.keys.end()) {
            const std::string_view content = line->second->content;
            // Only lines that parsed are in keys, and Set leaves their '=' in place, so entry
            // holds a value here.
            const auto entry = ParseKeyLine(content);
            value = content.substr(entry->valueBegin, entry->valueEnd - entry->valueBegin);
        }
    }
    // Capacity 0 is handled apart, as 0 - 1 would wrap to the largest size and cut nothing. With
    // 5, at most 4 characters come back, of the fallback too.
    return capacity == 0 ? std::string() : std::string(value.substr(0, capacity - 1));
}

IniDocument::LineIt IniDocument::InsertAfter(LineIt at, std::string content)
{
    // Otherwise the new line would be glued to this one: with "x=1" last, adding y=2 must give
    // "x=1\r\ny=2\r\n".
    if (at->ending.empty()) {
        at->ending = CrLf;  // it was the text's last line, without a break
    }
    return lines_.insert(std::next(at), Line{std::move(content), CrLf});
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    modified_ = true;
    const std::string safeValue = OneLine(value);
    const std::string keyLine = std::string(key) + "=" + safeValue;
    auto found = sections_.find(Lower(section));
    if (found == sections_.end()) {
        LineIt header;
        const std::string headerLine = "[" + std::string(section) + "]";
        // std::prev needs a line to step back to, so an empty text gets its header directly.
        if (lines_.empty()) {
            header = lines_.insert(lines_.end(), Line{headerLine, CrLf});
        } else {
            header = InsertAfter(std::prev(lines_.end()), headerLine);
        }
        found = sections_.try_emplace(Lower(section), Section{header, {}}).first;
    }
    Section& target = found->second;
    if (const auto line = target.keys.find(Lower(key)); line != target.keys.end()) {
        std::string& content = line->second->content;
        const auto entry = ParseKeyLine(content);
        // The key's spelling and the blanks around the value stay: "Score = 5" set to 12 becomes
        // "Score = 12".
        content.replace(entry->valueBegin, entry->valueEnd - entry->valueBegin, safeValue);
        return;
    }
    // last moves on to the new line, so keys added one after another keep that order.
    target.last = InsertAfter(target.last, keyLine);
    target.keys.try_emplace(Lower(key), target.last);
}

std::string IniDocument::Text() const
{
    std::string text;
    for (const Line& line : lines_) {
        text.append(line.content).append(line.ending);
    }
    return text;
}

std::string GetPrivateProfileString(const std::string& path, std::string_view section, std::string_view key,
                                    std::string_view fallback, std::size_t capacity)
{
    // A file that cannot be read counts as an empty text, so the fallback comes back.
    return IniDocument(ReadWholeFile(path).value_or(std::string())).Get(section, key, fallback, capacity);
}

bool WritePrivateProfileString(const std::string& path, std::string_view section, std::string_view key,
                               std::string_view value)
{
    IniDocument document(ReadWholeFile(path).value_or(std::string()));
    document.Set(section, key, value);
    // An error code tests true on failure, so the ! makes true mean saved.
    return !SaveWholeFile(path, document.Text());
}

}  // namespace quinzola
