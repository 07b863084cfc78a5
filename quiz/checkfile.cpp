/*
 * Checks one quiz file on its own and turns each fault into a finding for that file's name.
 * FileCheck::run makes a fixed series of passes over the decoded text and its entries. It adds a
 * note on the encoding and entry count, then warnings for undecodable characters, the capacity
 * error and warnings for long entries. It then checks each group of entries that begin on the same
 * line. Findings collect in found_ and are stable-sorted by line at the end. lineGroups,
 * lastLineOf and shown are shared with the check of the pair.
 */
#include "checkfile.h"

#include "displaytext.h"
#include "quizstate.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace check {

namespace {

using quiz::countOf;
using quiz::Entry;

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// An excerpt of text a finding quotes.
std::string excerpt(std::string_view text, std::int32_t limit) {
    return quiz::cutText(text, limit);
}

class FileCheck {
public:
    // Holds a reference, so the CheckedFile and its contents must outlive this object; contents
    // must not be null, since it is dereferenced here and in every pass.
    explicit FileCheck(const CheckedFile& file) : file_(file), lines_(file.contents->text.utf8) {}

    std::vector<Diagnostic> run() {
        noteEncodingAndCount();
        checkReplacements();
        checkCapacity();
        checkLengths();
        for (const LineGroup& group : lineGroups(file_.entries())) {
            checkLine(group);
        }
        std::stable_sort(found_.begin(), found_.end(),
                         [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
        // found_ is moved out, so one FileCheck yields its findings once; checkFile builds a fresh
        // one for each call.
        return std::move(found_);
    }

private:
    void add(int line, Severity severity, std::string message) {
        found_.push_back({file_.name, line, severity, std::move(message)});
    }

    void noteEncodingAndCount();
    void checkReplacements();
    void checkCapacity();
    void checkLengths();
    void checkLine(const LineGroup& group);
    void checkQuotes(const Entry& entry);
    void reportSplit(const LineGroup& group);
    void checkAlone(const Entry& entry, int number);
    void checkReference(const Entry& entry);
    std::string fixForLine(int line) const;
    std::string rewrite(int line) const;

    const CheckedFile& file_;
    quiz::TextLines lines_;
    std::vector<Diagnostic> found_;
};

void FileCheck::noteEncodingAndCount() {
    // Past capacity, only the entries the deck took are in entries(), so the note says "more than"
    // rather than giving a count.
    const std::string count = file_.contents->pastCapacity
                                  ? "more than " + std::to_string(quiz::DeckCapacity) + " entries"
                                  : countOf(file_.count(), "entry", "entries");
    add(0, Severity::Note,
        "read as " + std::string(quiz::encodingName(file_.contents->text.encoding)) + ", " + count);
}

// One warning for each line that shows U+FFFD for what could not be decoded.
void FileCheck::checkReplacements() {
    const quiz::DecodedText& text = file_.contents->text;
    std::vector<int> lines;
    for (const std::size_t offset : text.replacements) {
        lines.push_back(lines_.placeOf(offset).line);
    }
    const std::string what = "not valid " + std::string(quiz::encodingName(text.encoding)) + ": ";
    for (std::size_t i = 0; i < lines.size();) {
        const std::size_t first = i;
        while (i < lines.size() && lines[i] == lines[first]) {
            ++i;
        }
        add(lines[first], Severity::Warning,
            what + countOf(static_cast<int>(i - first), "character shows", "characters show") +
                " as \"\xEF\xBF\xBD\" (U+FFFD)");
    }
    // replacementCount counts every replaced character, while replacements lists only some
    // offsets. The rest share one warning on the last listed line, e.g. 105 counted and 100 listed
    // gives "5 more characters".
    const std::size_t unlisted = text.replacementCount - text.replacements.size();
    if (unlisted > 0) {
        add(lines.back(), Severity::Warning,
            countOf(static_cast<int>(unlisted), "more character", "more characters") +
                " after this line show as U+FFFD");
    }
}

void FileCheck::checkCapacity() {
    // pastCapacity holds the line where the first entry the deck cannot take begins.
    if (file_.contents->pastCapacity) {
        add(*file_.contents->pastCapacity, Severity::Error,
            "more than " + std::to_string(quiz::DeckCapacity) + " entries (entry " +
                std::to_string(quiz::DeckCapacity + 1) + " begins here); the quiz will not load");
    }
}

// Entries longer than a box shows in full.
void FileCheck::checkLengths() {
    for (std::size_t i = 0; i < file_.entries().size(); ++i) {
        const Entry& entry = file_.entries()[i];
        if (entry.text.size() <= static_cast<std::size_t>(quiz::DisplayLimit)) {
            continue; // a character takes a byte at least
        }
        const std::int32_t length = quiz::charCount(entry.text);
        // The byte-size test above rules out short entries cheaply; only longer ones are counted
        // in characters. The entry number is the 1-based index i + 1.
        if (length > quiz::DisplayLimit) {
            add(entry.line, Severity::Warning,
                "entry " + std::to_string(i + 1) + " holds " + std::to_string(length) +
                    " characters; the window shows its first " +
                    std::to_string(quiz::DisplayLimit - 1) + " and \"\xE2\x80\xA6\"");
        }
    }
}

// What goes wrong on one line: text lost after a quote first, since it is
// what splits a line when a quote ends an entry early, then the split itself.
// An entry on a split line is not checked further: its faults are the split's.
void FileCheck::checkLine(const LineGroup& group) {
    // Quote faults are checked for every entry in the group before the split, so a quote that ends
    // an entry early is reported with its cause.
    for (std::size_t i = group.first; i < group.last; ++i) {
        checkQuotes(file_.entries()[i]);
    }
    if (group.size() > 1) {
        reportSplit(group);
    } else {
        checkAlone(file_.entries()[group.first], static_cast<int>(group.first) + 1);
    }
}

void FileCheck::checkQuotes(const Entry& entry) {
    if (entry.quoted && !entry.closed && lastLineOf(entry) > entry.line) {
        add(entry.line, Severity::Error,
            "the quote that opens this entry is never closed, so lines " +
                std::to_string(entry.line) + " to " + std::to_string(lastLineOf(entry)) +
                " show as one entry; close it with a second \"");
    }
    if (entry.dropped.empty()) {
        return;
    }
    // Dropped text holding a straight quote means a quote inside the entry closed it; otherwise
    // text followed a proper closing quote. Either finding goes on lastLine, where the closing
    // quote stood.
    const bool quoteInside = entry.dropped.find('"') != std::string::npos;
    add(entry.lastLine, Severity::Error,
        std::string(quoteInside
                        ? "a \" inside a quoted entry ends it (a quoted entry cannot hold a \")"
                        : "text after the closing quote is dropped") +
            ", so the window shows only " + shown(entry.text) +
            " and not: " + excerpt(entry.dropped, 60) + "; write it as " + rewrite(entry.lastLine));
}

void FileCheck::reportSplit(const LineGroup& group) {
    // At most four entries are quoted; a line of six shows four and then "2 more".
    constexpr std::size_t Shown = 4;
    std::vector<std::string> parts;
    for (std::size_t i = group.first; i < std::min(group.last, group.first + Shown); ++i) {
        parts.push_back(shown(file_.entries()[i].text));
    }
    if (group.size() > Shown) {
        parts.push_back(std::to_string(group.size() - Shown) + " more");
    }
    add(group.line, Severity::Error,
        "line holds " + std::to_string(group.size()) + " entries, " + quiz::listText(parts) +
            ": a comma outside quotes ends an entry" + fixForLine(group.line));
}

bool startsWithCurlyQuote(std::string_view line) {
    // Four multi-byte quote marks that the reader takes as plain text, so a line opening with one
    // is not quoted.
    constexpr std::array<std::string_view, 4> Quotes = {"\xE2\x80\x9C", "\xE2\x80\x9D",
                                                        "\xE2\x80\x9E", "\xC2\xAB"};
    return std::any_of(Quotes.begin(), Quotes.end(),
                       [&](std::string_view quote) { return line.starts_with(quote); });
}

// The line written as the one entry it says: quotes inside it as “ ”, and
// the whole in straight double quotes when it holds a comma.
std::string asOneEntry(std::string_view line) {
    std::string inner(line);
    // A line wrapped in straight quotes is unwrapped and each doubled quote collapses to one, so
    // "say ""hi""" becomes say "hi". Searching from at + 1 skips the quote kept by the erase.
    if (line.size() >= 2 && line.starts_with('"') && line.ends_with('"')) {
        inner = line.substr(1, line.size() - 2);
        for (std::size_t at = inner.find("\"\""); at != std::string::npos;
             at = inner.find("\"\"", at + 1)) {
            inner.erase(at, 1);
        }
    }
    std::string entry;
    bool opening = true;
    // Remaining straight quotes alternate as opening and closing curly marks, giving say “hi”. An
    // odd count leaves the last one opening.
    for (const char c : inner) {
        if (c == '"') {
            entry += opening ? "\xE2\x80\x9C" : "\xE2\x80\x9D";
            opening = !opening;
        } else {
            entry += c;
        }
    }
    // Only a comma needs the outer straight quotes, since a comma outside quotes is what splits an
    // entry.
    return entry.find(',') == std::string::npos ? entry : inQuotes(entry);
}

// The line as one entry that shows what it says.
std::string FileCheck::rewrite(int line) const {
    return excerpt(asOneEntry(quiz::trimBlanks(lines_.line(line))), 80);
}

// How to make the line one entry again.
std::string FileCheck::fixForLine(int line) const {
    // Every part begins with "; " so the result can be appended directly to the split message in
    // reportSplit.
    const std::string_view text = quiz::trimBlanks(lines_.line(line));
    const std::string curly =
        startsWithCurlyQuote(text)
            ? "; curly quotes are ordinary text, and only a straight \" begins a quoted entry"
            : "";
    const std::string inside = text.find('"') != std::string_view::npos
                                   ? ", with \xE2\x80\x9C \xE2\x80\x9D for the quotes inside it"
                                   : "";
    return curly + "; quote the whole entry" + inside + ": " + rewrite(line);
}

void FileCheck::checkAlone(const Entry& entry, int number) {
    // An unclosed quoted entry gets no empty or reference check.
    if (entry.quoted && !entry.closed) {
        return;
    }
    if (entry.text.empty()) {
        add(entry.line, Severity::Warning,
            "entry " + std::to_string(number) + " is empty (a blank line?), so the window shows " +
                (file_.kind == FileKind::Questions ? "an empty question" : "an empty answer") +
                " there");
        return;
    }
    if (file_.kind == FileKind::Answers) {
        checkReference(entry);
    }
}

bool isBlankCharacter(std::string_view character) {
    // Compares the whole string, so dropped text of two or more characters is never blank.
    return character == " " || character == "\t" || character == "\n";
}

// How `answer` marks its reference: the program's own split of it shows
// what it will not show, and where it cuts.
void FileCheck::checkReference(const Entry& answer) {
    const std::string_view text = answer.text;
    const quiz::AnswerParts parts = quiz::splitAnswer(text);
    if (parts.referenceText.empty()) {
        add(answer.line, Severity::Warning,
            "answer has no reference in parentheses, so ANSWER shows it all as the answer");
        return;
    }
    // The characters splitAnswer keeps in neither part, found by length. This relies on answerText
    // starting the text and referenceText ending it. With 15 bytes split into 5 and 9, it is the
    // one byte at offset 5.
    const std::string_view dropped =
        text.substr(parts.answerText.size(),
                    text.size() - parts.answerText.size() - parts.referenceText.size());
    // Nothing between the parts means the text began with the bracket. A single blank is the
    // expected separator, and anything else is reported as lost from the answer.
    if (dropped.empty()) {
        add(answer.line, Severity::Warning,
            "answer begins with " + inQuotes("(") + ", so no answer words are shown");
    } else if (!isBlankCharacter(dropped)) {
        add(answer.line, Severity::Error,
            "no blank before " + inQuotes("(") + ": the " + inQuotes(dropped) +
                " before it is dropped from the answer");
    }
    // Counts every "(" in the whole text, including any in the reference.
    const auto brackets = std::count(text.begin(), text.end(), '(');
    if (brackets > 1) {
        add(answer.line, Severity::Warning,
            "answer holds " + std::to_string(brackets) + " \"(\" and is cut at the first: the " +
                "window shows " + shown(parts.answerText) + " as the answer and " +
                shown(parts.referenceText) + " as the reference");
    }
}

} // namespace

std::vector<LineGroup> lineGroups(const std::vector<Entry>& entries) {
    std::vector<LineGroup> groups;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (groups.empty() || groups.back().line != entries[i].line) {
            groups.push_back({entries[i].line, i, i});
        }
        // The open group's end moves past each entry added to it, so last stays one past its final
        // entry.
        groups.back().last = i + 1;
    }
    return groups;
}

int lastLineOf(const Entry& entry) {
    return entry.quoted && !entry.closed && entry.text.ends_with('\n') ? entry.lastLine - 1
                                                                       : entry.lastLine;
}

std::string shown(std::string_view entry) {
    return inQuotes(excerpt(entry, 60));
}

std::vector<Diagnostic> checkFile(const CheckedFile& file) {
    return FileCheck(file).run();
}

} // namespace check
