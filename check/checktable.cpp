/*
 * Checks a quiz read as a table, where each row holds both its question and its answer, so the
 * report's two counts are set to the same number. TableCheck::run writes its findings in a fixed
 * order. First come the note on how the table was read, the header note and an unclosed quote.
 * Then come each row's empty-cell warning, one note for the rows wider than three columns, and the
 * capacity error. Each row's pair is its place among the rows, and every finding has column 0 and
 * no rewrite.
 */
#include "checktable.h"

#include "quiz/text.h"

#include <string>
#include <vector>

namespace check {

namespace {

using quiz::TableRow;

// How many rows a note about several lists by number.
constexpr std::size_t ListedRows = 3;

std::string separatorName(char separator) {
    switch (separator) {
    case '\t':
        return "tabs";
    case ';':
        return "semicolons";
    default:
        return "commas";
    }
}

std::string rowCells(const TableRow& row, char separator) {
    std::string text;
    for (const std::string& cell : row.cells) {
        // The cells of a tab table are joined with " | ", and other tables with the separator and
        // a space, e.g. "Question, Answer, Reference".
        text += (text.empty()        ? ""
                 : separator == '\t' ? " | "
                                     : std::string(1, separator) + " ") +
                cell;
    }
    return text;
}

std::string rowName(const TableRow& row) {
    return "row " + std::to_string(row.row);
}

class TableCheck {
public:
    explicit TableCheck(const quiz::TableContents& table) : table_(table) {}

    CheckReport run() {
        readAs();
        header();
        openQuote();
        int pair = 0;
        for (const TableRow& row : table_.rows) {
            // pair is the row's place among table_.rows, counted from 1, and ties each row's
            // findings to that row of the pair table.
            cellsOf(row, ++pair);
        }
        pastThirdColumn();
        pastCapacity();
        CheckReport report;
        // Each row is one question and one answer, so both counts are the same; a table past
        // capacity adds one to the number of rows.
        const int count = static_cast<int>(table_.rows.size()) + (table_.pastCapacity ? 1 : 0);
        report.questionCount = count;
        report.answerCount = count;
        report.diagnostics = std::move(findings_);
        return report;
    }

private:
    void add(int line, Severity severity, std::string message, std::string fix = {}, int pair = 0) {
        findings_.push_back(
            {table_.name, line, 0, severity, std::move(message), std::move(fix), {}, pair});
    }

    void readAs() {
        add(0, Severity::Note,
            "read as a table of " +
                quiz::countOf(static_cast<std::int64_t>(table_.rows.size()), "question",
                              "questions") +
                ", one a row, its cells separated by " + separatorName(table_.separator) + " (" +
                std::string(quiz::encodingName(table_.text.encoding)) +
                "): column 1 the question, column 2 the answer, column 3 its reference");
    }

    void header() {
        if (table_.header) {
            add(table_.header->line, Severity::Note,
                rowName(*table_.header) + " names the columns (" +
                    rowCells(*table_.header, table_.separator) +
                    "): it is the table's header, not a question");
        }
    }

    void openQuote() {
        if (table_.openQuote) {
            add(*table_.openQuote, Severity::Error,
                "the double quote that opens a cell on line " + std::to_string(*table_.openQuote) +
                    " is never closed, so the rest of the file is one cell",
                R"(end the cell with a closing "; a " inside a cell is written twice, "")");
        }
    }

    void cellsOf(const TableRow& row, int pair) {
        const std::string& question = row.cell(quiz::QuestionColumn);
        const std::string& answer = row.cell(quiz::AnswerColumn);
        // A row gets at most one of these warnings, the first that applies: a single cell, then an
        // empty question, then an empty answer. The question is cut to 60 for the message.
        if (row.cells.size() == 1) {
            add(row.line, Severity::Warning,
                rowName(row) + " has one cell and no " + separatorName(table_.separator) +
                    ": its question \"" + quiz::cutText(question, 60) + "\" has no answer",
                "put the answer in column 2 of the same row", pair);
        } else if (question.empty()) {
            add(row.line, Severity::Warning,
                rowName(row) + ", column 1, is empty: NEXT shows no question there",
                "write the question in column 1, or delete the row", pair);
        } else if (answer.empty()) {
            add(row.line, Severity::Warning,
                rowName(row) + ", column 2, is empty: ANSWER shows no answer to \"" +
                    quiz::cutText(question, 60) + "\"",
                "write the answer in column 2", pair);
        }
        // A row counts as wide only when some cell past the reference column holds text, so empty
        // trailing cells are ignored. The break records each row only once.
        if (row.cells.size() > quiz::ReferenceColumn) {
            for (std::size_t column = quiz::ReferenceColumn + 1; column <= row.cells.size();
                 ++column) {
                if (!row.cell(column).empty()) {
                    wide_.push_back(row.row);
                    break;
                }
            }
        }
    }

    void pastThirdColumn() {
        if (wide_.empty()) {
            return;
        }
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < wide_.size() && i < ListedRows; ++i) {
            rows.push_back(std::to_string(wide_[i]));
        }
        if (wide_.size() > ListedRows) {
            rows.push_back(std::to_string(wide_.size() - ListedRows) + " more");
        }
        // A single row reads "row N has", and several read "rows ... have".
        add(0, Severity::Note,
            (wide_.size() == 1 ? "row " : "rows ") + quiz::listText(rows) +
                (wide_.size() == 1 ? " has" : " have") +
                " cells past column 3, which Pellucor leaves out");
    }

    void pastCapacity() {
        if (table_.pastCapacity) {
            // Told on the line that table_.pastCapacity holds; as an error, it also counts in the
            // summary's tally.
            add(*table_.pastCapacity, Severity::Error,
                "the table holds more than " + std::to_string(quiz::DeckCapacity) +
                    " questions: the one on this line is one too many, so the quiz will not open",
                "split it into two quizzes");
        }
    }

    // Held by reference, so the check must not outlive the table; checkTable runs it as a
    // temporary.
    const quiz::TableContents& table_;
    std::vector<Diagnostic> findings_;
    std::vector<int> wide_; // rows with cells past the third
};

} // namespace

CheckReport checkTable(const quiz::TableContents& table) {
    return TableCheck(table).run();
}

} // namespace check
