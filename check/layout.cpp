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

// Where a line that holds entries run together is cut: the entry before
// ends at byte `end`, the next begins at byte `start`.
struct Cut {
    std::size_t end = 0;
    std::size_t start = 0;
};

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

bool opensQuestion(std::string_view text) {
    constexpr std::array<std::string_view, 4> Openers = {"\"", "\xE2\x80\x9C", "\xC2\xBF",
                                                         "\xC2\xA1"}; // " “ ¿ ¡
    return (!text.empty() && std::isupper(static_cast<unsigned char>(text.front())) != 0) ||
           std::any_of(Openers.begin(), Openers.end(),
                       [&](std::string_view opener) { return text.starts_with(opener); });
}

// The cuts of one line, each found from where the last one left off, so
// that a line is read once however many entries it holds.
class LineCutter {
public:
    LineCutter(std::string_view line, FileKind kind)
        : line_(line.substr(0, line.size() - invisibleAtEnd(line))), kind_(kind),
          lastBlank_(line_.find_last_of(" \t")) {}

    std::string_view line() const { return line_; }

    // The first cut after byte `from`, where the entries on both sides of it
    // hold text.
    std::optional<Cut> next(std::size_t from) {
        const auto holdsText = [&](const std::optional<Cut>& cut) {
            return cut && !trimmed(line_.substr(from, cut->end - from)).empty() &&
                   !trimmed(line_.substr(cut->start)).empty();
        };
        if (const std::optional<Cut> cut = atByteOrderMark(from); holdsText(cut)) {
            return cut;
        }
        const std::optional<Cut> cut =
            kind_ == FileKind::Answers ? betweenAnswers(from) : betweenQuestions(from);
        return holdsText(cut) ? cut : std::nullopt;
    }

private:
    std::optional<Cut> atByteOrderMark(std::size_t from) {
        const std::size_t begin = from + invisibleAtStart(line_.substr(from));
        if (!mark_ || *mark_ < begin) { // searched again only past the last one found
            mark_ = line_.find(ByteOrderMark, begin);
        }
        const std::size_t mark = *mark_;
        if (mark == std::string_view::npos) {
            return std::nullopt;
        }
        const std::size_t after = mark + ByteOrderMark.size();
        return Cut{mark - invisibleAtEnd(line_.substr(from, mark - from)),
                   after + invisibleAtStart(line_.substr(after))};
    }

    std::optional<Cut> betweenAnswers(std::size_t from) const {
        const std::size_t open = line_.find('(', from);
        if (open == std::string_view::npos) {
            return std::nullopt;
        }
        int depth = 0;
        for (std::size_t at = open; at < line_.size(); ++at) {
            depth += line_[at] == '(' ? 1 : (line_[at] == ')' ? -1 : 0);
            if (depth > 0) {
                continue;
            }
            if (!readsAsAnswer(line_.substr(from, at + 1 - from))) {
                return std::nullopt;
            }
            const std::optional<std::size_t> start = nextWord(line_, at + 1);
            const unsigned char c = start ? static_cast<unsigned char>(line_[*start]) : 0;
            if (start && (std::isalnum(c) != 0 || c >= 0x80 || c == '"') &&
                readsAsAnswer(line_.substr(*start))) {
                return Cut{at + 1, *start};
            }
            return std::nullopt;
        }
        return std::nullopt;
    }

    std::optional<Cut> betweenQuestions(std::size_t from) const {
        const std::size_t firstBlank = line_.find_first_of(" \t", from);
        for (std::size_t mark = line_.find('?', from); mark != std::string_view::npos;
             mark = line_.find('?', mark + 1)) {
            const std::optional<std::size_t> start = nextWord(line_, mark + 1);
            if (!start || !opensQuestion(line_.substr(*start))) {
                continue;
            }
            const bool blankAfter = lastBlank_ != std::string_view::npos && lastBlank_ > *start;
            if (line_.ends_with('?') && blankAfter && firstBlank < mark) {
                return Cut{mark + 1, *start};
            }
        }
        return std::nullopt;
    }

    std::string_view line_; // without blanks and named characters at its end
    FileKind kind_;
    std::size_t lastBlank_;
    // The first byte-order mark at or after the last place searched.
    std::optional<std::size_t> mark_;
};

} // namespace

std::optional<RunTogether> runTogether(std::string_view text, FileKind kind) {
    LineCutter cutter(text, kind);
    const std::string_view line = cutter.line();
    RunTogether found;
    std::size_t from = 0;
    // The last entry may hold more, run together too.
    for (std::optional<Cut> cut = cutter.next(from); cut; cut = cutter.next(from)) {
        found.entries.emplace_back(trimmed(line.substr(from, cut->end - from)));
        found.between += line.substr(cut->end, cut->start - cut->end);
        from = cut->start;
    }
    if (found.entries.empty()) {
        return std::nullopt;
    }
    found.entries.emplace_back(trimmed(line.substr(from)));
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
