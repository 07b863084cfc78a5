#include "layout.h"

#include "characters.h"

#include "quiz/text.h"

#include <algorithm>
#include <array>

namespace check {

namespace {

// `text` without blanks and named characters at either end.
std::string_view trimmed(std::string_view text) {
    text.remove_prefix(invisibleAtStart(text));
    text.remove_suffix(invisibleAtEnd(text));
    return text;
}

bool holdsBlank(std::string_view text) {
    return text.find_first_of(" \t") != std::string_view::npos;
}

// The line read as two entries, the first ending at byte `end` and the
// second beginning at byte `start`.
std::optional<RunTogether> splitAt(std::string_view line, std::size_t end, std::size_t start) {
    RunTogether found{
        {std::string(trimmed(line.substr(0, end))), std::string(trimmed(line.substr(start)))},
        std::string(line.substr(end, start - end))};
    if (found.entries.front().empty() || found.entries.back().empty()) {
        return std::nullopt;
    }
    return found;
}

// Where text begins again after `at`, past characters that show as nothing;
// none when a blank stands there, or nothing follows.
std::optional<std::size_t> nextWord(std::string_view line, std::size_t at) {
    const std::size_t start = at + invisibleAtStart(line.substr(at));
    if (start == line.size() || holdsBlank(line.substr(at, start - at))) {
        return std::nullopt;
    }
    return start;
}

// Words, a blank, and a reference in parentheses at the end.
bool readsAsAnswer(std::string_view text) {
    text = trimmed(text);
    const std::size_t open = text.find('(');
    return text.ends_with(')') && open != std::string_view::npos &&
           !isInvisible(text.substr(0, open)) && invisibleAtEnd(text.substr(0, open)) > 0;
}

std::optional<RunTogether> atByteOrderMark(std::string_view line) {
    const std::size_t mark = line.find(ByteOrderMark, invisibleAtStart(line));
    if (mark == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t after = mark + ByteOrderMark.size();
    return splitAt(line, mark - invisibleAtEnd(line.substr(0, mark)),
                   after + invisibleAtStart(line.substr(after)));
}

std::optional<RunTogether> answersRunTogether(std::string_view line) {
    const std::size_t open = line.find('(');
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    int depth = 0;
    for (std::size_t at = open; at < line.size(); ++at) {
        depth += line[at] == '(' ? 1 : (line[at] == ')' ? -1 : 0);
        if (depth > 0) {
            continue;
        }
        if (!readsAsAnswer(line.substr(0, at + 1))) {
            return std::nullopt;
        }
        const std::optional<std::size_t> start = nextWord(line, at + 1);
        const unsigned char c = start ? static_cast<unsigned char>(line[*start]) : 0;
        if (start && (std::isalnum(c) != 0 || c >= 0x80 || c == '"') &&
            readsAsAnswer(line.substr(*start))) {
            return splitAt(line, at + 1, *start);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

bool opensQuestion(std::string_view text) {
    constexpr std::array<std::string_view, 4> Openers = {"\"", "\xE2\x80\x9C", "\xC2\xBF",
                                                         "\xC2\xA1"}; // " “ ¿ ¡
    return (!text.empty() && std::isupper(static_cast<unsigned char>(text.front())) != 0) ||
           std::any_of(Openers.begin(), Openers.end(),
                       [&](std::string_view opener) { return text.starts_with(opener); });
}

std::optional<RunTogether> questionsRunTogether(std::string_view line) {
    for (std::size_t mark = line.find('?'); mark != std::string_view::npos;
         mark = line.find('?', mark + 1)) {
        const std::optional<std::size_t> start = nextWord(line, mark + 1);
        if (!start || !opensQuestion(line.substr(*start))) {
            continue;
        }
        const std::string_view second = trimmed(line.substr(*start));
        if (second.ends_with('?') && holdsBlank(second) && holdsBlank(line.substr(0, mark))) {
            return splitAt(line, mark + 1, *start);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<RunTogether> runTogether(std::string_view line, FileKind kind) {
    const auto split = [kind](std::string_view text) {
        std::optional<RunTogether> found = atByteOrderMark(text);
        if (!found) {
            found =
                kind == FileKind::Answers ? answersRunTogether(text) : questionsRunTogether(text);
        }
        return found;
    };
    std::optional<RunTogether> found = split(line);
    // The last entry may hold more, run together too.
    while (found) {
        const std::optional<RunTogether> more = split(found->entries.back());
        if (!more) {
            break;
        }
        found->entries.pop_back();
        found->entries.insert(found->entries.end(), more->entries.begin(), more->entries.end());
        found->between += more->between;
    }
    return found;
}

bool doubledLineEnds(std::string_view text) {
    std::size_t lineEnds = 0;
    std::size_t doubled = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', at + 1)) {
        ++lineEnds;
        doubled += at >= 2 && text.substr(at - 2, 2) == "\r\r" ? 1 : 0;
    }
    return doubled > 0 && doubled == lineEnds;
}

bool isHeaderRow(std::string_view entry, FileKind kind) {
    const std::string_view word = trimmed(entry);
    if (kind == FileKind::Questions) {
        return quiz::sameIgnoringCase(word, "question") ||
               quiz::sameIgnoringCase(word, "questions");
    }
    return quiz::sameIgnoringCase(word, "answer") || quiz::sameIgnoringCase(word, "answers");
}

} // namespace check
