/*
 * Holds helpers that the checks of one file and of a file pair share. finding builds a diagnostic
 * with no column and no edits; lineGroups splits entries into runs that begin on the same line;
 * shown and columnIn place and quote an entry for a message; laidOut counts the places up to the
 * last non-empty one.
 */
#include "characters.h"
#include "checkfile.h"

#include "quiz/text.h"

#include <algorithm>

// What the checks of a file and of the pair share about entries and places.
namespace check {

using quiz::Entry;

namespace {

// A line this long or longer gives its findings a column.
constexpr std::int32_t LongLine = 40;

} // namespace

Diagnostic finding(const CheckedFile& file, int line, Severity severity, std::string message,
                   std::string fix) {
    return {file.name, line, 0, severity, std::move(message), std::move(fix), {}, 0};
}

std::vector<LineGroup> lineGroups(const std::vector<Entry>& entries) {
    std::vector<LineGroup> groups;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (groups.empty() || groups.back().line != entries[i].line) {
            groups.push_back({entries[i].line, i, i});
        }
        groups.back().last = i + 1;
    }
    return groups;
}

// An open quoted entry whose text ends in a line break is reported as ending one line before its
// lastLine.
int lastLineOf(const Entry& entry) {
    return entry.quoted && !entry.closed && entry.text.ends_with('\n') ? entry.lastLine - 1
                                                                       : entry.lastLine;
}

std::string shown(std::string_view entry) {
    std::string flat;
    for (const char c : visibleText(quiz::cutText(entry, 60))) {
        flat += c == '\n' ? std::string("\xE2\x86\xB5") : std::string(1, c); // ↵
    }
    return "\"" + flat + "\"";
}

int columnIn(std::string_view line, std::size_t offset) {
    // A missing offset, or a line shorter than LongLine characters, gives column 0, which means no
    // column.
    if (offset == std::string_view::npos || quiz::charCount(line) < LongLine) {
        return 0;
    }
    return quiz::charCount(line.substr(0, offset)) + 1;
}

std::size_t laidOut(const std::vector<Place>& places) {
    const auto last = std::find_if(places.rbegin(), places.rend(),
                                   [](const Place& place) { return !place.empty; });
    // For places full, empty, full, empty, empty the count is 3; when every place is empty it is
    // 0.
    return static_cast<std::size_t>(places.rend() - last);
}

} // namespace check
