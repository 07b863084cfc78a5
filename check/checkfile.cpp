#include "checkfile.h"

#include "characters.h"
#include "checkanswer.h"
#include "checktext.h"
#include "layout.h"
#include "rewrite.h"
#include "verify.h"

#include "quiz/text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace check {

namespace {

using quiz::Entry;

// How many quotes that run away one run mends to read on; a file with more
// shows the rest once these are mended.
constexpr int MaxMends = 16;

// Where each entry that a line holds begins in it, past its blanks, found by
// reading the line alone the way the reader does.
std::vector<std::size_t> fieldStarts(std::string_view line) {
    const std::string text = std::string(line) + "\n";
    quiz::FieldScanner scanner(text);
    std::vector<std::size_t> starts;
    while (!scanner.atEnd()) {
        std::size_t at = scanner.offset();
        while (at < line.size() && quiz::isBlank(line[at])) {
            ++at;
        }
        starts.push_back(at);
        scanner.skip();
    }
    return starts;
}

bool startsWithCurlyQuote(std::string_view line) {
    constexpr std::array<std::string_view, 4> Quotes = {"\xE2\x80\x9C", "\xE2\x80\x9D",
                                                        "\xE2\x80\x9E", "\xC2\xAB"};
    return std::any_of(Quotes.begin(), Quotes.end(),
                       [&](std::string_view quote) { return line.starts_with(quote); });
}

// Whether a quoted entry took in the lines after its own where its author
// hardly meant it to: it is never closed, or its closing quote opens a line
// (and so was meant to open an entry there), or its line holds nothing but
// the quote, or its quote stands after a comma on its line, as in
// print("a,b".split(",")).
bool runsAway(const Entry& entry, std::string_view line, bool firstOfLine) {
    if (!entry.quoted || lastLineOf(entry) <= entry.line) {
        return false;
    }
    if (!entry.closed || !firstOfLine || quiz::trimBlanks(line) == "\"") {
        return true;
    }
    const std::string_view lastLine =
        std::string_view(entry.text).substr(entry.text.rfind('\n') + 1);
    return quiz::trimBlanks(lastLine).empty();
}

// Where the empty entries at the end of `entries` begin.
std::size_t blankEnd(const std::vector<Entry>& entries) {
    std::size_t end = entries.size();
    while (end > 0 && entries[end - 1].text.empty()) {
        --end;
    }
    return end;
}

bool endsAsked(std::string_view text) {
    text = quiz::trimBlanks(text);
    return text.ends_with('?') || text.ends_with("\xEF\xBC\x9F"); // ? or fullwidth ？
}

// Whether two in three of the entries with text end in "?".
bool mostlyAsked(const std::vector<Entry>& entries) {
    std::size_t withText = 0;
    std::size_t asked = 0;
    for (const Entry& entry : entries) {
        if (!quiz::trimBlanks(entry.text).empty()) {
            ++withText;
            asked += endsAsked(entry.text) ? 1 : 0;
        }
    }
    return withText > 1 && asked * 3 >= withText * 2;
}

// A reference on a line of its own: "(Geography)".
bool onlyReference(std::string_view text) {
    text = quiz::trimBlanks(text);
    return text.starts_with('(') && text.ends_with(')') &&
           text.find('(', 1) == std::string_view::npos;
}

// The entries of a line, as findings list them: at most four.
std::string entryList(const std::vector<Entry>& entries, const LineGroup& group) {
    constexpr std::size_t Listed = 4;
    std::vector<std::string> parts;
    for (std::size_t i = group.first; i < std::min(group.last, group.first + Listed); ++i) {
        parts.push_back(shown(entries[i].text));
    }
    if (group.size() > Listed) {
        parts.push_back(std::to_string(group.size() - Listed) + " more");
    }
    return "the line shows as " + std::to_string(group.size()) + " entries, " +
           quiz::listText(parts);
}

// The checks of a file's lines, on its text as read or as it will read once
// a quote that runs away is mended.
class FileCheck {
public:
    FileCheck(const CheckedFile& file, const quiz::TextLines& lines,
              const std::vector<Entry>& entries, std::optional<int> shown, int fromLine, int mends,
              bool doubled, bool joinBroken)
        : file_(file), entries_(entries), lines_(lines), shown_(shown), fromLine_(fromLine),
          mends_(mends), doubled_(doubled), joinBroken_(joinBroken), blankFrom_(blankEnd(entries)),
          usuallyAsked_(file.kind == FileKind::Questions && mostlyAsked(entries)) {}

    FileFindings run();

private:
    Diagnostic& add(int line, Severity severity, std::string message) {
        result_.findings.push_back(finding(file_, line, severity, std::move(message)));
        return result_.findings.back();
    }
    std::string_view lineText(int line) const { return lines_.line(line); }

    void reportRunaway(const LineGroup& group, std::size_t index);
    void mendAndReadOn(int line, const std::optional<std::string>& mended, int lastLine);
    void checkGroup(const LineGroup& group);
    bool reportDropped(const LineGroup& group);
    bool reportBroken(const LineGroup& group);
    void reportSplit(const LineGroup& group);
    void checkAlone(std::size_t index);
    bool checkLayout(std::size_t index);
    void reportRunTogether(int line, const RunTogether& entries);
    bool madeByDoubledLineEnd(const Entry& entry) const {
        return doubled_ && entry.text.empty() && lineText(entry.line).empty();
    }
    void suggestLine(Diagnostic& found, int line) const;
    bool onlyBlankEntriesAfter(std::size_t index) const;
    void reportBlankEnd(std::size_t end);

    const CheckedFile& file_;
    const std::vector<Entry>& entries_;
    const quiz::TextLines& lines_;
    std::optional<int> shown_;
    int fromLine_;
    int mends_;
    bool doubled_;          // every line end doubled: the blank lines it makes are no places
    bool joinBroken_;       // a line broken in two is named, and joined to the next as a place
    std::size_t blankFrom_; // the entries from here to the end are empty
    bool usuallyAsked_;     // questions that end in "?" are the rule in the file
    int joinedLine_ = 0;    // the second half of a line broken in two, found on the line before
    int extraPlaces_ = 0;   // the line last checked holds this many entries more, run together
    int takenIn_ = 0;       // the last line a quote past the mends read on takes in
    FileFindings result_;
};

FileFindings FileCheck::run() {
    for (const LineGroup& group : lineGroups(entries_)) {
        if (group.line < fromLine_ || group.line == joinedLine_) {
            continue; // the second half of a line broken in two is no place of its own
        }
        const auto runaway = std::find_if(
            entries_.begin() + static_cast<std::ptrdiff_t>(group.first),
            entries_.begin() + static_cast<std::ptrdiff_t>(group.last), [&](const Entry& entry) {
                return runsAway(entry, lineText(group.line), &entry == &entries_[group.first]);
            });
        if (group.line <= takenIn_) {
            // The line begins inside a quote that is not read on mended:
            // what the rest of it shows waits for that quote's mend.
        } else if (runaway == entries_.begin() + static_cast<std::ptrdiff_t>(group.last)) {
            checkGroup(group);
        } else {
            reportRunaway(group, static_cast<std::size_t>(runaway - entries_.begin()));
            if (mends_ < MaxMends) {
                // Where no line shows the line as typed, it is read on as
                // one entry, as it will be once mended one way or another.
                const std::vector<LineEdit>& edits = result_.findings.back().edits;
                mendAndReadOn(group.line,
                              edits.empty() ? std::optional<std::string>("\u2026")
                                            : edits.front().text,
                              lastLineOf(*runaway));
                return std::move(result_);
            }
            takenIn_ = lastLineOf(*runaway);
        }
        const bool empty = group.size() == 1 && entries_[group.first].text.empty();
        if (!(empty && madeByDoubledLineEnd(entries_[group.first]))) {
            result_.places.push_back({group.line, empty, false});
        }
        for (; extraPlaces_ > 0; --extraPlaces_) {
            result_.places.push_back({group.line, false, false, true});
        }
    }
    return std::move(result_);
}

// The quote is blamed where it opens, with the lines it takes in.
void FileCheck::reportRunaway(const LineGroup& group, std::size_t index) {
    const Entry& entry = entries_[index];
    const std::string_view line = lineText(group.line);
    const bool lone = quiz::trimBlanks(line) == "\"";
    const std::string which = file_.noun() + " " + std::to_string(index + 1);
    const std::string opener =
        lone ? "a lone \" opens " + which + ", and it" : "the \" that opens " + which;
    const std::string end = entry.closed ? " is closed only by the first \" of line " +
                                               std::to_string(lastLineOf(entry)) + ", so"
                                         : " is never closed, so";
    Diagnostic& found = add(group.line, Severity::Error,
                            opener + end + " lines " + std::to_string(group.line) + " to " +
                                std::to_string(lastLineOf(entry)) + " show as that one " +
                                file_.noun() + ": " + shown(entry.text));
    const std::vector<std::size_t> starts = fieldStarts(line);
    if (starts.size() == group.size()) {
        found.column = columnIn(line, starts[index - group.first]);
    }
    suggestLine(found, group.line);
}

// Reads the file on as it will read once `line` is mended, and names what
// the lines the quote took in will hold then.
void FileCheck::mendAndReadOn(int line, const std::optional<std::string>& mended, int lastLine) {
    std::string text;
    for (int number = 1; number <= lines_.count(); ++number) {
        text += number == line ? mended.value_or("") : std::string(lineText(number));
        text += number < lines_.count() ? "\n" : "";
    }
    const quiz::EntryList read = quiz::scanEntries(text, quiz::DeckCapacity);
    const quiz::TextLines lines(text);
    FileFindings after =
        FileCheck(file_, lines, read.entries, shown_, line + 1, mends_ + 1, doubled_, joinBroken_)
            .run();
    for (Diagnostic& found : after.findings) {
        if (found.line > line && found.line <= lastLine) {
            found.message =
                "once the quote on line " + std::to_string(line) + " is mended, " + found.message;
        }
    }
    std::move(after.findings.begin(), after.findings.end(), std::back_inserter(result_.findings));
    // A line to delete may yet be meant as an entry: the check of the pair
    // decides.
    result_.places.push_back({line, !mended, !mended});
    result_.places.insert(result_.places.end(), after.places.begin(), after.places.end());
    result_.moreThanMeant.insert(result_.moreThanMeant.end(), after.moreThanMeant.begin(),
                                 after.moreThanMeant.end());
    result_.brokenLines += after.brokenLines;
}

// What goes wrong on one line: a quote that ends an entry early, which also
// splits the line when a comma follows; else a comma that splits it; else
// what its one entry shows. Each fault of a line is one finding.
void FileCheck::checkGroup(const LineGroup& group) {
    if (reportBroken(group) || reportDropped(group)) {
        return;
    }
    if (group.size() > 1) {
        reportSplit(group);
        return;
    }
    checkAlone(group.first);
}

// A line broken in two where the evidence is plain: a question without the
// "?" the others end in, and a next line that goes on with it (lower case
// first, "?" last); an answer that does not end in a reference (a bracket
// in its words is written [ ] in the joined line), and its reference alone
// on the next line. Lines with quotes are left to the checks of quotes.
bool FileCheck::reportBroken(const LineGroup& group) {
    const int line = group.line;
    if (!joinBroken_) {
        return false;
    }
    const std::string_view first = quiz::trimBlanks(lineText(line));
    const std::string_view second = quiz::trimBlanks(lineText(line + 1));
    if (group.last >= entries_.size() || entries_[group.last].line != line + 1 || first.empty() ||
        second.empty() || first.find('"') != std::string_view::npos ||
        second.find('"') != std::string_view::npos) {
        return false;
    }
    const bool question = usuallyAsked_ && !endsAsked(first) && endsAsked(second) &&
                          std::islower(static_cast<unsigned char>(second.front())) != 0;
    const bool answer =
        file_.kind == FileKind::Answers && !endsInReference(first) && onlyReference(second);
    if (!question && !answer) {
        return false;
    }
    const std::string what =
        question ? shown(first) + " ends without the \"?\" the other questions end in, and line " +
                       std::to_string(line + 1) + ", " + shown(second) + ", goes on with it"
                 : "its reference, " + shown(second) + ", stands alone on line " +
                       std::to_string(line + 1);
    Diagnostic& found =
        add(line, Severity::Error,
            file_.noun() + " " + std::to_string(group.first + 1) + " is broken over lines " +
                std::to_string(line) + " and " + std::to_string(line + 1) + ": " + what +
                "; the window shows them as two " + file_.noun() + "s");
    const std::string joined = std::string(first) + " " + std::string(second);
    const std::optional<std::string> text = lineFor(answer ? answerFor(joined) : joined);
    found.fix = text ? "join these lines: " + visibleText(*text) : "join these lines";
    if (text) {
        found.edits = {{line, *text}, {line + 1, std::nullopt}};
    }
    joinedLine_ = line + 1;
    ++result_.brokenLines;
    return true;
}

bool FileCheck::reportDropped(const LineGroup& group) {
    const auto dropping =
        std::find_if(entries_.begin() + static_cast<std::ptrdiff_t>(group.first),
                     entries_.begin() + static_cast<std::ptrdiff_t>(group.last),
                     [](const Entry& entry) { return !isInvisible(entry.dropped); });
    if (dropping == entries_.begin() + static_cast<std::ptrdiff_t>(group.last)) {
        return false;
    }
    const std::string_view line = lineText(group.line);
    const std::string what = group.size() == 1 ? "the window shows only " + shown(dropping->text)
                                               : entryList(entries_, group);
    const bool quoteInside = dropping->dropped.find('"') != std::string::npos;
    if (group.size() > 1) {
        result_.moreThanMeant.push_back(group.line);
    }
    Diagnostic& found = add(group.line, Severity::Error,
                            what + ": " +
                                (quoteInside ? "a \" inside a quoted entry ends it"
                                             : "a quoted entry ends at its closing quote") +
                                ", and what follows it is dropped: " +
                                visibleText(quiz::cutText(dropping->dropped, 60)));
    const std::vector<std::size_t> starts = fieldStarts(line);
    if (starts.size() == group.size()) {
        const std::size_t open =
            starts[static_cast<std::size_t>(dropping - entries_.begin()) - group.first];
        found.column = columnIn(line, line.find('"', open + 1));
    }
    if (dropping->lastLine > dropping->line) {
        // An entry over several lines, which no rewrite of one line mends.
        found.fix = "move its closing quote on line " + std::to_string(dropping->lastLine) +
                    " to the end of what it should hold";
    } else {
        suggestLine(found, group.line);
    }
    return true;
}

void FileCheck::reportSplit(const LineGroup& group) {
    const std::string_view line = lineText(group.line);
    const std::string curly =
        startsWithCurlyQuote(quiz::trimBlanks(line))
            ? "; curly quotes are text, and only straight ones (\") keep a comma in"
            : "";
    Diagnostic& found =
        add(group.line, Severity::Error,
            entryList(entries_, group) + ": a comma outside quotes ends an entry" + curly);
    result_.moreThanMeant.push_back(group.line);
    const std::vector<std::size_t> starts = fieldStarts(line);
    if (starts.size() == group.size()) {
        found.column = columnIn(line, line.rfind(',', starts[1]));
    }
    suggestLine(found, group.line);
}

void FileCheck::checkAlone(std::size_t index) {
    const Entry& entry = entries_[index];
    const int number = static_cast<int>(index) + 1;
    if (entry.quoted && !entry.closed) {
        return; // the last line, unclosed: it shows as written
    }
    if (entry.text.empty()) {
        if ((shown_ && number > *shown_) || madeByDoubledLineEnd(entry)) {
            return; // never shown: the check of the pair says so
        }
        const std::size_t runEnd =
            shown_ ? std::min(entries_.size(), static_cast<std::size_t>(*shown_)) : entries_.size();
        if (!doubled_ && index >= blankFrom_ && runEnd > blankFrom_ + 1) {
            if (index == blankFrom_) {
                reportBlankEnd(runEnd);
            }
            return; // one finding for the blank lines at the end
        }
        const std::string consequence =
            file_.kind == FileKind::Questions
                ? "so the window shows an empty question there"
                : "so question " + std::to_string(number) + " gets no answer";
        Diagnostic& found = add(entry.line, Severity::Warning,
                                file_.noun() + " " + std::to_string(number) +
                                    " is empty (a blank line?), " + consequence);
        if (onlyBlankEntriesAfter(index)) {
            found.fix = "delete the blank line at the end of the file";
            found.edits.push_back({entry.line, std::nullopt});
        } else {
            found.fix = "write the " + file_.noun() + " on that line";
        }
        return;
    }
    if (checkLayout(index)) {
        return;
    }
    if (file_.kind == FileKind::Answers) {
        if (std::optional<Diagnostic> found =
                checkReference(file_, entry, number, lineText(entry.line))) {
            result_.findings.push_back(std::move(*found));
        }
    }
}

// A line laid out otherwise than the reader reads it: a header row, two
// entries run together, or a quote that characters which show as nothing
// make text. True when it found one.
bool FileCheck::checkLayout(std::size_t index) {
    const Entry& entry = entries_[index];
    const std::string_view line = lineText(entry.line);
    if (index == 0 && isHeaderRow(entry.text, file_.kind)) {
        Diagnostic& found = add(entry.line, Severity::Warning,
                                file_.noun() + " 1 is " + shown(entry.text) +
                                    ", a header row such as a spreadsheet writes: the window "
                                    "shows it as the first " +
                                    file_.noun());
        found.fix = "delete the line";
        found.edits.push_back({entry.line, std::nullopt});
        return true;
    }
    if (entry.quoted || entry.lastLine != entry.line) {
        return false;
    }
    if (const std::optional<RunTogether> together = runTogether(line, file_.kind)) {
        reportRunTogether(entry.line, *together);
        return true;
    }
    const std::size_t lead = invisibleAtStart(entry.text);
    if (lead > 0 && entry.text.size() > lead && entry.text[lead] == '"') {
        Diagnostic& found =
            add(entry.line, Severity::Error,
                "the window shows " + shown(entry.text) + " with its quotes: the " +
                    namesIn(entry.text.substr(0, lead)) +
                    " before the opening quote, which shows as nothing, makes the quote text");
        suggestLine(found, entry.line);
        return true;
    }
    return false;
}

void FileCheck::reportRunTogether(int line, const RunTogether& together) {
    std::vector<std::string> entries;
    std::optional<std::string> text = std::string();
    for (const std::string& entry : together.entries) {
        entries.push_back(shown(entry));
        const std::string meant = meantEntry(entry);
        const std::optional<std::string> line =
            lineFor(file_.kind == FileKind::Answers ? answerFor(meant) : meant);
        if (line && text) {
            *text += (text->empty() ? "" : "\n") + *line;
        } else {
            text.reset();
        }
    }
    const std::string between = together.between.empty()
                                    ? "with no line end between them"
                                    : "with " + namesIn(together.between) + " between them";
    Diagnostic& found = add(line, Severity::Error,
                            "the line holds " + std::to_string(entries.size()) + " " +
                                file_.noun() + "s run together, " + quiz::listText(entries) + ", " +
                                between + ": the window shows them as one " + file_.noun());
    if (text) {
        found.fix = "break the line where they meet:";
        found.edits.push_back({line, *text});
    } else {
        found.fix = "break the line where they meet";
    }
    extraPlaces_ = static_cast<int>(entries.size()) - 1;
}

// The blank lines at the end of the file, entries blankFrom_ to `end` - 1:
// one finding, whose fix deletes them all.
void FileCheck::reportBlankEnd(std::size_t end) {
    const std::string which = std::to_string(blankFrom_ + 1) + " to " + std::to_string(end);
    const std::string consequence = file_.kind == FileKind::Questions
                                        ? "so the window shows an empty question for each"
                                        : "so questions " + which + " get no answer";
    Diagnostic& found = add(entries_[blankFrom_].line, Severity::Warning,
                            file_.noun() + "s " + which +
                                " are empty (blank lines at the end of the file), " + consequence);
    found.fix = "delete the blank lines at the end of the file";
    for (std::size_t i = blankFrom_; i < end; ++i) {
        found.edits.push_back({entries_[i].line, std::nullopt});
    }
}

bool FileCheck::onlyBlankEntriesAfter(std::size_t index) const {
    return index >= blankFrom_;
}

// The line rewritten to show what it was meant to, as one entry; deleted
// when it was meant to show nothing.
void FileCheck::suggestLine(Diagnostic& found, int line) const {
    const std::string meant = meantEntry(lineText(line));
    if (meant.empty()) {
        found.fix = "delete the line";
        found.edits.push_back({line, std::nullopt});
        return;
    }
    const std::string intended = file_.kind == FileKind::Answers ? answerFor(meant) : meant;
    const std::optional<std::string> exact = lineFor(intended);
    if (!exact) {
        found.fix = choicesFor(intended);
        return;
    }
    found.fix = intended == meant ? "write the line as"
                                  : "write the line, with the brackets of its answer words as "
                                    "[ ], as";
    found.edits.push_back({line, *exact});
}

} // namespace

FileFindings checkFile(const CheckedFile& file, std::optional<int> shown, FileOptions options) {
    const quiz::TextLines text(file.contents->text.utf8);
    const bool doubled = doubledLineEnds(file.contents->text.utf8);
    FileFindings lines =
        FileCheck(file, text, file.entries(), shown, 1, 0, doubled, options.joinBroken).run();
    std::vector<Diagnostic> found = checkText(file, text, lines);
    found.insert(found.end(), lines.findings.begin(), lines.findings.end());
    std::stable_sort(found.begin(), found.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
    if (options.verify) {
        verifyRewrites(file, found);
    }
    return {std::move(found), std::move(lines.places), std::move(lines.moreThanMeant),
            lines.brokenLines};
}
} // namespace check
