#include "wholefile.h"

#include "quiz/table.h"
#include "quiz/text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>

namespace check {

namespace {

// How many lines with text decide what a file holds.
constexpr int LinesToDecide = 50;

// One recognizable opening. `start` is compared with the file's first non-blank text while
// ignoring case, so it only needs to be written once, in lower case.
struct Kind {
    std::string_view start; // what the file begins with, in lower case
    std::string_view what;  // what it is
};

// Tried in order and the first match wins; both HTML openings lead to the same description.
constexpr std::array<Kind, 5> NotPlain = {{
    {"{\\rtf", "rich text (RTF), as WordPad and word processors save it"},
    {"pk\x03\x04", "a word processor's document (.docx or .odt, a zip of files)"},
    {"<!doctype html", "a web page (HTML)"},
    {"<html", "a web page (HTML)"},
    {"<?xml", "an XML document, as a word processor saves one"},
}};

// False when `text` is shorter than `start`, so the substr below never reads past its end.
bool startsWithIgnoringCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           quiz::sameIgnoringCase(text.substr(0, start.size()), start);
}

// Whether three in four of the file's entries with text satisfy `test`.
bool mostEntries(const CheckedFile& file, const std::function<bool(std::string_view)>& test) {
    // `withText` stops growing at LinesToDecide, so later entries are neither counted nor tested;
    // entries that are blank after trimming are skipped and do not count toward the sample.
    int withText = 0;
    int passing = 0;
    for (const quiz::Entry& entry : file.entries()) {
        const std::string_view text = quiz::trimBlanks(entry.text);
        if (!text.empty() && withText < LinesToDecide) {
            ++withText;
            passing += test(text) ? 1 : 0;
        }
    }
    // Three in four, kept in integers: with 50 entries counted, 38 passing gives 152 >= 150 and
    // decides, while 37 gives 148 and does not. A file with no entry with text is never judged to
    // pass.
    return withText > 0 && passing * 4 >= withText * 3;
}

// Whether three in four of the rows of `table` satisfy `test`, and there is
// at least one.
bool mostRows(const quiz::TableContents& table,
              const std::function<bool(const std::vector<std::string>&)>& test) {
    // Unlike mostEntries, every row of `table` is counted; 3 passing rows out of 4 gives 12 >= 12
    // and holds, and an empty table is false.
    const auto passing =
        std::count_if(table.rows.begin(), table.rows.end(),
                      [&test](const quiz::TableRow& row) { return test(row.cells); });
    return !table.rows.empty() && static_cast<std::size_t>(passing) * 4 >= table.rows.size() * 3;
}

// An answer's shape: it ends in ')' and has a blank before some '(' anywhere in it, as in "Rome
// (ch. 2)".
bool endsAsAnswer(std::string_view text) {
    return text.ends_with(')') && text.find(" (") != std::string_view::npos;
}

// A question's shape: it ends in '?' or its fullwidth form and holds no '(' at all, so a question
// that carries a parenthesis is not counted.
bool endsAsQuestion(std::string_view text) {
    return (text.ends_with('?') || text.ends_with("\xEF\xBC\x9F")) && // ? or fullwidth ？
           text.find('(') == std::string_view::npos;
}

} // namespace

std::optional<Diagnostic> notPlainText(const CheckedFile& file) {
    const std::string_view text = file.contents->text.utf8;
    // Leading blanks and line ends are skipped. In a file of only blanks, find_first_not_of gives
    // npos, which is clamped to the size so that `start` is empty and nothing matches.
    const std::string_view start =
        text.substr(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
    for (const Kind& kind : NotPlain) {
        if (startsWithIgnoringCase(start, kind.start)) {
            return finding(file, 0, Severity::Error,
                           file.fileName() + " is not plain text but " + std::string(kind.what) +
                               ": the window shows its codes, not its text, as " + file.noun() +
                               "s",
                           "open it in the program it was written in and save it as plain text "
                           "(\"Plain Text\" or \"Text Document\", UTF-8) under the same name");
        }
    }
    return std::nullopt;
}

std::optional<Diagnostic> tableInFile(const CheckedFile& file) {
    // Its first rows as a table's are read: a quoted cell may hold lines.
    const quiz::TableContents table =
        quiz::scanTableStart({file.fileName(), std::string(file.contents->text.utf8)},
                             static_cast<std::size_t>(LinesToDecide));
    // A comma-separated sample is let go, since commas occur inside plain answers and would make
    // ordinary lines look like rows.
    if (table.separator == ',') {
        return std::nullopt; // commas are an answer's words as often
    }
    // A header counts only when it has more than one cell.
    const bool header = table.header && table.header->cells.size() > 1;
    // A row: a question and an answer, and perhaps a reference; it does not
    // end in "?", as a question written with semicolons does.
    const bool rows = mostRows(table, [](const std::vector<std::string>& cells) {
        // Two or three cells, the first two non-empty, and the last not ending in '?'; that way
        // "a;b?" reads as a question that happens to hold a semicolon.
        return cells.size() >= 2 && cells.size() <= 3 && !cells[0].empty() && !cells[1].empty() &&
               !cells.back().ends_with('?');
    });
    // A single row without a header is not enough to call the file a table.
    if (!(rows && (header || table.rows.size() > 1))) {
        return std::nullopt;
    }
    // Any separator other than ';' that reaches this point is named as tabs.
    const std::string name = table.separator == ';' ? "semicolons" : "tabs";
    return finding(file, 0, Severity::Error,
                   file.fileName() + " holds a spreadsheet's table, not one " + file.noun() +
                       " a line: its lines are rows of cells separated by " + name +
                       (header ? ", under a header row" : "") +
                       ", and the window shows each row whole as one " + file.noun(),
                   "this is a table: save it as .csv (quiz.csv, say) and open that; a "
                   "table is a quiz of its own, a row a question with its answer");
}

std::optional<Diagnostic> swappedFiles(const CheckedFile& questions, const CheckedFile& answers) {
    // Both files must pass: the questions mostly shaped like answers and the answers mostly shaped
    // like questions; either one alone is not taken as a swap.
    if (!mostEntries(questions, endsAsAnswer) || !mostEntries(answers, endsAsQuestion)) {
        return std::nullopt;
    }
    return finding(answers, 0, Severity::Error,
                   "the two files look swapped: the lines of " + questions.fileName() +
                       " end in a reference in parentheses, as answers do, and those of " +
                       answers.fileName() +
                       " in \"?\", as questions do, so the window asks each answer and "
                       "answers it with its question",
                   "swap the files' names: rename " + questions.fileName() + " to " +
                       answers.fileName() + " and " + answers.fileName() + " to " +
                       questions.fileName());
}

} // namespace check
