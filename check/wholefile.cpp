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

struct Kind {
    std::string_view start; // what the file begins with, in lower case
    std::string_view what;  // what it is
};

constexpr std::array<Kind, 5> NotPlain = {{
    {"{\\rtf", "rich text (RTF), as WordPad and word processors save it"},
    {"pk\x03\x04", "a word processor's document (.docx or .odt, a zip of files)"},
    {"<!doctype html", "a web page (HTML)"},
    {"<html", "a web page (HTML)"},
    {"<?xml", "an XML document, as a word processor saves one"},
}};

bool startsWithIgnoringCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           quiz::sameIgnoringCase(text.substr(0, start.size()), start);
}

// Whether three in four of the first lines with text satisfy `test`, and
// there is at least one.
bool mostLines(const CheckedFile& file, const std::function<bool(std::string_view)>& test) {
    const quiz::TextLines lines(file.contents->text.utf8);
    int withText = 0;
    int passing = 0;
    for (int number = 1; number <= lines.count() && withText < LinesToDecide; ++number) {
        const std::string_view line = quiz::trimBlanks(lines.line(number));
        if (!line.empty()) {
            ++withText;
            passing += test(line) ? 1 : 0;
        }
    }
    return withText > 0 && passing * 4 >= withText * 3;
}

// Whether three in four of the file's entries with text satisfy `test`.
bool mostEntries(const CheckedFile& file, const std::function<bool(std::string_view)>& test) {
    int withText = 0;
    int passing = 0;
    for (const quiz::Entry& entry : file.entries()) {
        const std::string_view text = quiz::trimBlanks(entry.text);
        if (!text.empty() && withText < LinesToDecide) {
            ++withText;
            passing += test(text) ? 1 : 0;
        }
    }
    return withText > 0 && passing * 4 >= withText * 3;
}

std::vector<std::string> cellsOf(std::string_view line, char separator) {
    std::vector<std::string> cells;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(separator, start);
        cells.emplace_back(quiz::trimBlanks(line.substr(start, end - start)));
        if (end == std::string_view::npos) {
            return cells;
        }
        start = end + 1;
    }
}

bool endsAsAnswer(std::string_view text) {
    return text.ends_with(')') && text.find(" (") != std::string_view::npos;
}

bool endsAsQuestion(std::string_view text) {
    return (text.ends_with('?') || text.ends_with("\xEF\xBC\x9F")) && // ? or fullwidth ？
           text.find('(') == std::string_view::npos;
}

} // namespace

std::optional<Diagnostic> notPlainText(const CheckedFile& file) {
    const std::string_view text = file.contents->text.utf8;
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
    const quiz::TextLines lines(file.contents->text.utf8);
    for (const char separator : {';', '\t'}) {
        const bool header = quiz::isHeaderRow(cellsOf(lines.line(1), separator)) &&
                            lines.line(1).find(separator) != std::string_view::npos;
        // A row: a question and an answer, and perhaps a reference; it does
        // not end in "?", as a question written with semicolons does.
        const bool rows = mostLines(file, [separator](std::string_view line) {
            const std::vector<std::string> cells = cellsOf(line, separator);
            return cells.size() >= 2 && cells.size() <= 3 && !cells[0].empty() &&
                   !cells[1].empty() && !line.ends_with('?');
        });
        if (!(rows && (header || lines.count() > 1))) {
            continue;
        }
        const std::string name = separator == ';' ? "semicolons" : "tabs";
        return finding(file, 0, Severity::Error,
                       file.fileName() + " holds a spreadsheet's table, not one " + file.noun() +
                           " a line: its lines are rows of cells separated by " + name +
                           (header ? ", under a header row" : "") +
                           ", and the window shows each row whole as one " + file.noun(),
                       "this is a table: save it as .csv (quiz.csv, say) and open that; a "
                       "table is a quiz of its own, a row a question with its answer");
    }
    return std::nullopt;
}

std::optional<Diagnostic> swappedFiles(const CheckedFile& questions, const CheckedFile& answers) {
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
