/*
 * Checks a quiz held as questions.txt and answers.txt in one folder. Each file is decoded and
 * split into entries as the program reads it. FileCheck then runs its checks over one file in a
 * fixed order and returns that file's diagnostics sorted by line. compareFiles looks at both files
 * together and names the lines that put question k and answer k out of step. The CheckReport
 * gathers every diagnostic and both counts, and the functions after it turn the report into an
 * exit status, one formatted line per diagnostic, a summary line and a one-line notice of the
 * worst finding.
 */
#include "checker.h"

#include "displaytext.h"
#include "fieldscanner.h"
#include "quizdeck.h"
#include "quizerror.h"
#include "quizstate.h"
#include "textcodec.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace check {

namespace {

namespace fs = std::filesystem;

// A path as the diagnostics name it, in UTF-8 on every system.
std::string utf8Text(const fs::path& path) {
    // u8string gives UTF-8 whatever the native path encoding is, and its char8_t bytes are copied
    // unchanged into a std::string.
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// The name of the file a diagnostic names, without its folder.
std::string fileNameOf(std::string_view file) {
    // Both '/' and '\\' are taken as separators; when there is neither, the whole text is the
    // name.
    const std::size_t cut = file.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? file : file.substr(cut + 1));
}

using quiz::Entry;

enum class FileKind { Questions, Answers };

// A quiz file as the program splits it.
struct QuizFile {
    std::string name;
    FileKind kind = FileKind::Questions;
    quiz::DecodedText text;
    // Holds the entries in file order and, when the file went past DeckCapacity entries, the line
    // where the next entry begins.
    quiz::EntryList read;

    const std::vector<Entry>& entries() const { return read.entries; }
    // One more than the entries read when the file went past capacity, so such a file counts as
    // more than it holds; summaryLine shows that as "more than".
    int count() const { return static_cast<int>(entries().size()) + (read.pastCapacity ? 1 : 0); }
};

// A place where a file stops holding one entry to a line, which moves every
// entry after it to another line than its partner's.
struct Shift {
    // Split means a line holds several entries, Empty means a lone entry has no text, and Span
    // means an entry runs over more than one line.
    enum Kind { Split, Empty, Span };
    Kind kind = Split;
    int line = 0;
    int entry = 0; // the number of the first entry there
};

// The entries that begin on one line: entries[first] to entries[last - 1].
struct LineGroup {
    int line = 0;
    std::size_t first = 0;
    std::size_t last = 0;

    std::size_t size() const { return last - first; }
};

std::string countOf(int n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// `text` cut to `limit` characters, ending in "…" when it was longer.
std::string excerpt(std::string_view text, std::int32_t limit) {
    // A character starts at each byte that is not a UTF-8 continuation byte (10xxxxxx), and the
    // cut falls just before the first byte of character `limit` + 1, so a multibyte character is
    // never split. With a limit of 60, a 61-character text keeps 60 characters and gains "…",
    // while a 60-character text is returned whole.
    std::int32_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U;
        if (starts && ++characters > limit) {
            return std::string(text.substr(0, i)) + "\xE2\x80\xA6";
        }
    }
    return std::string(text);
}

std::string shown(std::string_view entry) {
    return inQuotes(excerpt(entry, 60));
}

// "1", "1 and 5", "1, 5 and 11".
std::string listText(const std::vector<std::string>& items) {
    // Every item after the first gets ", " before it, except the last, which gets " and "; an
    // empty list gives "".
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            text += i + 1 == items.size() ? " and " : ", ";
        }
        text += items[i];
    }
    return text;
}

// The text of each line, without its line end.
std::vector<std::string_view> linesOf(std::string_view text) {
    // "\n", "\r" and "\r\n" each end one line, so files in any of these conventions count their
    // lines alike. The piece after the last line end is always pushed: empty text gives one empty
    // line, and text ending in a line end gets an empty last line. Line n is found at index n - 1.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] == '\n' || text[pos] == '\r') {
            lines.push_back(text.substr(start, pos - start));
            if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
                ++pos;
            }
            start = pos + 1;
        }
    }
    lines.push_back(text.substr(start));
    return lines;
}

// The line the entry's text ends on. An unclosed quote takes the file's last
// line end into its entry; the entry ends on the line before it.
int lastLineOf(const Entry& entry) {
    return entry.quoted && !entry.closed && entry.text.ends_with('\n') ? entry.lastLine - 1
                                                                       : entry.lastLine;
}

std::vector<LineGroup> lineGroups(const std::vector<Entry>& entries) {
    // Entries come in file order, so the entries that start on one line are adjacent, and a new
    // group opens whenever the start line changes; each group covers the range [first, last).
    std::vector<LineGroup> groups;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (groups.empty() || groups.back().line != entries[i].line) {
            groups.push_back({entries[i].line, i, i});
        }
        groups.back().last = i + 1;
    }
    return groups;
}

class FileCheck {
public:
    explicit FileCheck(const QuizFile& file) : file_(file), lines_(linesOf(file.text.utf8)) {}

    // The order of these calls is the order of findings within a line. The stable sort below keeps
    // that order and puts the line-0 note first.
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
        return std::move(found_);
    }

private:
    void add(int line, Severity severity, std::string message) {
        // Every diagnostic added here names this file.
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

    const QuizFile& file_;
    std::vector<std::string_view> lines_;
    std::vector<Diagnostic> found_;
};

void FileCheck::noteEncodingAndCount() {
    // A file past capacity was not read to its end, so its count is given as "more than" rather
    // than as a number.
    const std::string count = file_.read.pastCapacity
                                  ? "more than " + std::to_string(quiz::DeckCapacity) + " entries"
                                  : countOf(file_.count(), "entry", "entries");
    add(0, Severity::Note,
        "read as " + std::string(quiz::encodingName(file_.text.encoding)) + ", " + count);
}

// One warning for each line that shows U+FFFD for what could not be decoded.
void FileCheck::checkReplacements() {
    const quiz::DecodedText& text = file_.text;
    std::vector<int> lines;
    int line = 1;
    std::size_t pos = 0;
    // Offsets are taken in increasing order, so `pos` and `line` only move forward and the text is
    // walked once. A "\r" directly before "\n" is skipped and the "\n" is counted, so a CRLF adds
    // one line, just as linesOf reads it.
    for (const std::size_t offset : text.replacements) {
        for (; pos < offset; ++pos) {
            const char c = text.utf8[pos];
            const bool crLf = c == '\r' && pos + 1 < text.utf8.size() && text.utf8[pos + 1] == '\n';
            line += (c == '\n' || (c == '\r' && !crLf)) ? 1 : 0;
        }
        lines.push_back(line);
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
    // Replacements beyond those whose offsets were listed are only counted, and they are reported
    // together on the line of the last listed replacement.
    const std::size_t unlisted = text.replacementCount - text.replacements.size();
    if (unlisted > 0) {
        add(lines.back(), Severity::Warning,
            countOf(static_cast<int>(unlisted), "more character", "more characters") +
                " after this line show as U+FFFD");
    }
}

void FileCheck::checkCapacity() {
    if (file_.read.pastCapacity) {
        // Placed on the line where the first entry beyond capacity begins.
        add(*file_.read.pastCapacity, Severity::Error,
            "more than " + std::to_string(quiz::DeckCapacity) + " entries (entry " +
                std::to_string(quiz::DeckCapacity + 1) + " begins here); the quiz will not load");
    }
}

// Entries longer than a box shows in full.
void FileCheck::checkLengths() {
    for (std::size_t i = 0; i < file_.entries().size(); ++i) {
        const Entry& entry = file_.entries()[i];
        const std::int32_t length = quiz::charCount(entry.text);
        // Length is counted in characters, not bytes, and the message says how much of the entry
        // the box shows.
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
    // Every entry on the line is checked for quotes, even when the line is also split.
    for (std::size_t i = group.first; i < group.last; ++i) {
        checkQuotes(file_.entries()[i]);
    }
    if (group.size() > 1) {
        reportSplit(group);
    } else {
        // The entry number given is its 1-based index in the file.
        checkAlone(file_.entries()[group.first], static_cast<int>(group.first) + 1);
    }
}

void FileCheck::checkQuotes(const Entry& entry) {
    // Only an unclosed quote that carried later lines into its entry is reported here; checkAlone
    // says nothing further about any unclosed quote.
    if (entry.quoted && !entry.closed && lastLineOf(entry) > entry.line) {
        add(entry.line, Severity::Error,
            "the quote that opens this entry is never closed, so lines " +
                std::to_string(entry.line) + " to " + std::to_string(lastLineOf(entry)) +
                " show as one entry; close it with a second \"");
    }
    if (entry.dropped.empty()) {
        return;
    }
    // A '"' in the dropped text means the entry's closing quote was really a quote inside it;
    // otherwise, text simply followed the closing quote. Either finding stands on lastLine, where
    // the dropped text lies.
    const bool quoteInside = entry.dropped.find('"') != std::string::npos;
    add(entry.lastLine, Severity::Error,
        std::string(quoteInside
                        ? "a \" inside a quoted entry ends it (a quoted entry cannot hold a \")"
                        : "text after the closing quote is dropped") +
            ", so the window shows only " + shown(entry.text) +
            " and not: " + excerpt(entry.dropped, 60) + "; write it as " + rewrite(entry.lastLine));
}

void FileCheck::reportSplit(const LineGroup& group) {
    constexpr std::size_t Shown = 4;
    std::vector<std::string> parts;
    // At most Shown entries are quoted: with 6 entries on a line, 4 are shown and the list ends in
    // "2 more".
    for (std::size_t i = group.first; i < std::min(group.last, group.first + Shown); ++i) {
        parts.push_back(shown(file_.entries()[i].text));
    }
    if (group.size() > Shown) {
        parts.push_back(std::to_string(group.size() - Shown) + " more");
    }
    add(group.line, Severity::Error,
        "line holds " + std::to_string(group.size()) + " entries, " + listText(parts) +
            ": a comma outside quotes ends an entry" + fixForLine(group.line));
}

bool startsWithCurlyQuote(std::string_view line) {
    // Only the start of the line is tested, against the listed typographic quote marks, which are
    // not straight quotes.
    for (const std::string_view quote :
         {"\xE2\x80\x9C", "\xE2\x80\x9D", "\xE2\x80\x9E", "\xC2\xAB"}) {
        if (line.starts_with(quote)) {
            return true;
        }
    }
    return false;
}

std::string_view trimmedLine(std::string_view text) {
    // Only spaces and tabs are trimmed, because line ends are already gone from lines_.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The line written as the one entry it says: quotes inside it as “ ”, and
// the whole in straight double quotes when it holds a comma.
std::string asOneEntry(std::string_view line) {
    std::string inner(line);
    // A line already wrapped in straight quotes is unwrapped first, and each doubled quote inside
    // it is collapsed to one, so "a ""b"" c" becomes a "b" c.
    if (line.size() >= 2 && line.starts_with('"') && line.ends_with('"')) {
        inner = line.substr(1, line.size() - 2);
        for (std::size_t at = inner.find("\"\""); at != std::string::npos;
             at = inner.find("\"\"", at + 1)) {
            inner.erase(at, 1);
        }
    }
    std::string entry;
    bool opening = true;
    // The straight quotes that remain become opening and closing curly quotes in turn, so a "b" c
    // becomes a “b” c; with an odd count, the last one is an opening quote.
    for (const char c : inner) {
        if (c == '"') {
            entry += opening ? "\xE2\x80\x9C" : "\xE2\x80\x9D";
            opening = !opening;
        } else {
            entry += c;
        }
    }
    // Only a comma calls for the outer quotes, since a comma outside quotes is what ends an entry.
    return entry.find(',') == std::string::npos ? entry : inQuotes(entry);
}

// The line as one entry that shows what it says.
std::string FileCheck::rewrite(int line) const {
    // `line` is 1-based and must be a line of this file; the result is cut to 80 characters.
    return excerpt(asOneEntry(trimmedLine(lines_[static_cast<std::size_t>(line - 1)])), 80);
}

// How to make the line one entry again.
std::string FileCheck::fixForLine(int line) const {
    const std::string_view text = trimmedLine(lines_[static_cast<std::size_t>(line - 1)]);
    // A line that begins with a curly quote first gets the note that such quotes do not open a
    // quoted entry.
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
    // Any finding about an unclosed quote belongs to checkQuotes, so nothing more is said about
    // such an entry here.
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
    // The reference checks run on answers only.
    if (file_.kind == FileKind::Answers) {
        checkReference(entry);
    }
}

// `character` is the text the split left between answer and reference; a single blank there is the
// expected separator.
bool isBlank(std::string_view character) {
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
    // The text is read as the answer part, then what the split leaves out, then the reference
    // part. With 12 bytes of text, a 5-byte answer and a 6-byte reference, `dropped` is the 1 byte
    // at offset 5.
    const std::string_view dropped =
        text.substr(parts.answerText.size(),
                    text.size() - parts.answerText.size() - parts.referenceText.size());
    // Nothing between the two parts means the answer part is empty; anything other than one blank
    // means answer text is lost.
    if (dropped.empty()) {
        add(answer.line, Severity::Warning,
            "answer begins with " + inQuotes("(") + ", so no answer words are shown");
    } else if (!isBlank(dropped)) {
        add(answer.line, Severity::Error,
            "no blank before " + inQuotes("(") + ": the " + inQuotes(dropped) +
                " before it is dropped from the answer");
    }
    // Every '(' counts, including any that fall inside the reference itself.
    const auto brackets = std::count(text.begin(), text.end(), '(');
    if (brackets > 1) {
        add(answer.line, Severity::Warning,
            "answer holds " + std::to_string(brackets) + " \"(\" and is cut at the first: the " +
                "window shows " + shown(parts.answerText) + " as the answer and " +
                shown(parts.referenceText) + " as the reference");
    }
}

// The places where a file stops holding one entry to a line.
std::vector<Shift> shiftsOf(const QuizFile& file) {
    std::vector<Shift> shifts;
    for (const LineGroup& group : lineGroups(file.entries())) {
        const Entry& entry = file.entries()[group.first];
        const int number = static_cast<int>(group.first) + 1;
        // One group can add several shifts: a split line adds one Split, and each of its entries
        // that runs over lines adds a Span, so the shifts come in line order.
        if (group.size() > 1) {
            shifts.push_back({Shift::Split, group.line, number});
        } else if (entry.text.empty()) {
            shifts.push_back({Shift::Empty, group.line, number});
        }
        for (std::size_t i = group.first; i < group.last; ++i) {
            if (lastLineOf(file.entries()[i]) > file.entries()[i].line) {
                shifts.push_back({Shift::Span, file.entries()[i].line, static_cast<int>(i) + 1});
            }
        }
    }
    return shifts;
}

std::string shiftVerb(Shift::Kind kind, bool one) {
    switch (kind) {
    case Shift::Split:
        return one ? "holds more than one entry" : "hold more than one entry";
    case Shift::Empty:
        return one ? "is empty" : "are empty";
    // Span is the only kind left.
    default:
        return one ? "begins an entry over several lines" : "begin entries over several lines";
    }
}

// "questions.txt lines 5, 11 and 15 hold more than one entry".
std::string shiftClause(const std::string& file, const std::vector<Shift>& shifts,
                        Shift::Kind kind) {
    std::vector<std::string> lines;
    for (const Shift& shift : shifts) {
        if (shift.kind == kind) {
            lines.push_back(std::to_string(shift.line));
        }
    }
    // A kind with no shifts gives an empty clause, which shiftClauses leaves out.
    if (lines.empty()) {
        return {};
    }
    const bool one = lines.size() == 1;
    return file + (one ? " line " : " lines ") + listText(lines) + " " + shiftVerb(kind, one);
}

std::vector<std::string> shiftClauses(const QuizFile& file, const std::vector<Shift>& shifts) {
    std::vector<std::string> clauses;
    // Clauses always come in the order split, empty, span, whatever the order of their lines.
    for (const Shift::Kind kind : {Shift::Split, Shift::Empty, Shift::Span}) {
        const std::string name = fileNameOf(file.name);
        if (std::string clause = shiftClause(name, shifts, kind); !clause.empty()) {
            clauses.push_back(std::move(clause));
        }
    }
    return clauses;
}

// For each entry, the number of the line group it belongs to: the place it
// would have if every line held one entry, an entry over several lines
// taking one place.
std::vector<std::size_t> placesOf(const QuizFile& file) {
    std::vector<std::size_t> places;
    const std::vector<LineGroup> groups = lineGroups(file.entries());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Each group adds its index once for each of its entries: group sizes 1, 2, 1 give places
        // 0, 1, 1, 2, so the fourth entry stands at place 2 where a file with one entry to a line
        // has it at 3.
        places.insert(places.end(), groups[g].size(), g);
    }
    return places;
}

// The first pair whose question and answer come from different places, if any.
std::optional<std::size_t> firstPairOutOfStep(const QuizFile& questions, const QuizFile& answers) {
    const std::vector<std::size_t> questionPlaces = placesOf(questions);
    const std::vector<std::size_t> answerPlaces = placesOf(answers);
    // Only pairs that both files hold are compared, so a difference in length alone is not out of
    // step.
    const std::size_t pairs = std::min(questionPlaces.size(), answerPlaces.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        if (questionPlaces[i] != answerPlaces[i]) {
            return i;
        }
    }
    return std::nullopt;
}

// With nothing out of place, the longer file simply goes on past the end of
// the shorter one.
Diagnostic surplus(const QuizFile& questions, const QuizFile& answers) {
    const bool moreQuestions = questions.count() > answers.count();
    const QuizFile& longer = moreQuestions ? questions : answers;
    // Reached only when neither file has a shift. Then every line holds one entry and no pair is
    // out of step, so the counts differ and the longer file holds entry `first`. With 10 questions
    // and 8 answers, `first` is 9 and the finding stands on the line of question 9.
    const int first = std::min(questions.count(), answers.count()) + 1;
    return {
        longer.name, longer.entries()[static_cast<std::size_t>(first - 1)].line, Severity::Error,
        (moreQuestions ? "questions from entry " : "answers from entry ") + std::to_string(first) +
            (moreQuestions ? " on have no answer (" : " on have no question (") +
            countOf(questions.count(), "question", "questions") + ", " +
            countOf(answers.count(), "answer", "answers") + ")"};
}

// One finding when question k and answer k do not come from the same place
// in their files, or the counts differ, naming the lines of either file that
// put them out of step. It is placed where the first of them is.
std::optional<Diagnostic> compareFiles(const QuizFile& questions, const QuizFile& answers) {
    if (questions.read.pastCapacity || answers.read.pastCapacity) {
        return std::nullopt; // the entries were not all read, and the quiz does not load
    }
    const std::optional<std::size_t> outOfStep = firstPairOutOfStep(questions, answers);
    // Files that agree pair by pair and in count need no finding.
    if (!outOfStep && questions.count() == answers.count()) {
        return std::nullopt;
    }
    const std::vector<Shift> inQuestions = shiftsOf(questions);
    const std::vector<Shift> inAnswers = shiftsOf(answers);
    if (inQuestions.empty() && inAnswers.empty()) {
        return surplus(questions, answers);
    }
    std::vector<std::string> clauses = shiftClauses(questions, inQuestions);
    std::vector<std::string> answerClauses = shiftClauses(answers, inAnswers);
    std::move(answerClauses.begin(), answerClauses.end(), std::back_inserter(clauses));
    // The finding goes to the file whose first shift has the lower entry number. The questions
    // file wins a tie, and a file without shifts never gets the finding.
    const bool answersFirst =
        inQuestions.empty() || (!inAnswers.empty() && inAnswers[0].entry < inQuestions[0].entry);
    const QuizFile& at = answersFirst ? answers : questions;
    std::string message = countOf(questions.count(), "question", "questions") + ", " +
                          countOf(answers.count(), "answer", "answers");
    if (outOfStep) {
        message += ", out of step from entry " + std::to_string(*outOfStep + 1);
    }
    return Diagnostic{at.name, (answersFirst ? inAnswers : inQuestions)[0].line, Severity::Error,
                      message + ": " + listText(clauses)};
}

std::optional<QuizFile> loadQuizFile(const fs::path& path, FileKind kind, CheckReport& report) {
    try {
        quiz::DecodedText text = quiz::readQuizFile(path);
        quiz::EntryList read = quiz::scanEntries(text.utf8, quiz::DeckCapacity);
        return QuizFile{utf8Text(path), kind, std::move(text), std::move(read)};
    } catch (const quiz::QuizError& error) {
        report.diagnostics.push_back({utf8Text(path), 0, Severity::Fatal, error.what()});
        return std::nullopt;
    }
}

std::optional<QuizFile> loadAndCheck(const fs::path& path, FileKind kind, CheckReport& report) {
    std::optional<QuizFile> file = loadQuizFile(path, kind, report);
    if (file) {
        // The file's findings are appended in the order run() sorted them, after those of any file
        // checked earlier.
        std::vector<Diagnostic> found = FileCheck(*file).run();
        std::move(found.begin(), found.end(), std::back_inserter(report.diagnostics));
    }
    return file;
}

std::optional<int> countIfRead(const std::optional<QuizFile>& file) {
    // An unread file has no count, which summaryLine reports as not read.
    return file ? std::optional<int>(file->count()) : std::nullopt;
}

// "2 errors and 1 warning", "1 warning", "" for none.
std::string faultCount(const CheckReport& report) {
    std::vector<std::string> parts;
    if (const int errors = report.count(Severity::Error); errors > 0) {
        parts.push_back(countOf(errors, "error", "errors"));
    }
    if (const int warnings = report.count(Severity::Warning); warnings > 0) {
        parts.push_back(countOf(warnings, "warning", "warnings"));
    }
    return listText(parts);
}

} // namespace

int CheckReport::count(Severity severity) const {
    return static_cast<int>(std::count_if(diagnostics.begin(), diagnostics.end(),
                                         [severity](const Diagnostic& d) { return d.severity == severity; }));
}

int CheckReport::exitStatus() const {
    // Fatal outranks Error, and warnings alone give 3, so 0 means nothing beyond notes was found.
    if (count(Severity::Fatal) > 0) {
        return 2;
    }
    if (count(Severity::Error) > 0) {
        return 1;
    }
    return count(Severity::Warning) > 0 ? 3 : 0;
}

CheckReport checkQuiz(const std::filesystem::path& directory) {
    CheckReport report;
    // Each file is loaded and checked on its own, even when the other fails; the pair is compared
    // only when both were read.
    const std::optional<QuizFile> questions =
        loadAndCheck(directory / "questions.txt", FileKind::Questions, report);
    const std::optional<QuizFile> answers =
        loadAndCheck(directory / "answers.txt", FileKind::Answers, report);
    if (questions && answers) {
        if (std::optional<Diagnostic> finding = compareFiles(*questions, *answers)) {
            report.diagnostics.push_back(std::move(*finding));
        }
    }
    report.questionCount = countIfRead(questions);
    report.answerCount = countIfRead(answers);
    return report;
}

std::string formatDiagnostic(const Diagnostic& diagnostic) {
    std::string text = diagnostic.file;
    if (diagnostic.line > 0) {
        text += ":" + std::to_string(diagnostic.line);
    }
    switch (diagnostic.severity) {
    case Severity::Note:
        text += ": note: ";
        break;
    case Severity::Warning:
        text += ": warning: ";
        break;
    // Fatal is printed as an error too.
    default:
        text += ": error: ";
    }
    return text + diagnostic.message;
}

std::string summaryLine(const CheckReport& report) {
    const auto count = [](std::optional<int> n, std::string_view one, std::string_view many) {
        if (!n) {
            return std::string(many) + " not read";
        }
        // A count above DeckCapacity is shown as "more than", as it is for a file that went past
        // capacity.
        if (*n > quiz::DeckCapacity) {
            return "more than " + std::to_string(quiz::DeckCapacity) + " " + std::string(many);
        }
        return countOf(*n, one, many);
    };
    std::string text = count(report.questionCount, "question", "questions") + ", " +
                       count(report.answerCount, "answer", "answers");
    // Counts are compared only when both files were read.
    if (report.questionCount && report.answerCount) {
        text +=
            *report.questionCount == *report.answerCount ? " (counts match)" : " (counts differ)";
    }
    const std::string faults = faultCount(report);
    // Notes are not counted as problems.
    text += faults.empty() ? "; no problems found" : "; " + faults + " found";
    if (const int unreadable = report.count(Severity::Fatal); unreadable > 0) {
        text += ", " + countOf(unreadable, "file", "files") + " could not be read";
    }
    return text;
}

std::string noticeLine(const CheckReport& report) {
    // max_element keeps the first of equal maxima, so the notice names the earliest diagnostic
    // among those with the highest severity.
    const auto worst = std::max_element(report.diagnostics.begin(), report.diagnostics.end(),
                                   [](const Diagnostic& a, const Diagnostic& b) { return a.severity < b.severity; });
    // An empty report, or one that holds only notes, gives no notice.
    if (worst == report.diagnostics.end() || worst->severity == Severity::Note) {
        return {};
    }
    if (worst->severity == Severity::Fatal) {
        return "This quiz cannot be read: " + worst->message;
    }
    std::string where = fileNameOf(worst->file);
    if (worst->line > 0) {
        where += " line " + std::to_string(worst->line);
    }
    // The whole notice, prefix included, is cut to 100 characters.
    return excerpt("This quiz has " + faultCount(report) + ": " + where + ": " + worst->message,
                   100);
}

} // namespace check
