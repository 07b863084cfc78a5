#pragma once

#include "quizdeck.h"
#include "quizsource.h"
#include "textcodec.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A quiz as a spreadsheet saves it: one row a question, the question in
// column 1, its answer in column 2 and, if there is one, the answer's
// reference in column 3.
namespace quiz {

// One row of a table, as read.
struct TableRow {
    int row = 1;      // its number as a spreadsheet shows it, the header and blank rows counted
    int line = 1;     // the line it begins on
    int lastLine = 1; // the line it ends on: later, when a cell holds a line break
    std::vector<std::string> cells;
    bool quoted = false; // a cell of it is quoted: an empty row so written is meant

    // Cell `column`, 1-based; empty past the row's last.
    const std::string& cell(std::size_t column) const;
};

// A table as read.
struct TableContents {
    std::string name; // as reports name it
    DecodedText text;
    char separator = ',';           // ',', ';' or '\t'
    std::optional<TableRow> header; // a first row of column names, not a question
    std::vector<TableRow> rows; // the questions' rows, blank ones left out: at most DeckCapacity
    int blankRows = 0;          // rows with nothing in them, left out
    std::optional<int> pastCapacity; // the line where the row past DeckCapacity begins
    std::optional<int> openQuote;    // the line of a quote that is never closed
};

// The columns a table's cells go to.
inline constexpr std::size_t QuestionColumn = 1;
inline constexpr std::size_t AnswerColumn = 2;
inline constexpr std::size_t ReferenceColumn = 3;

// Reads `file` as a table, whatever its name. Its bytes are decoded as a quiz
// file's are (QuizTextDecoder). Cells are separated by a comma, a semicolon
// or a tab, whichever the file's rows agree on; they are quoted as
// spreadsheets quote them: a cell that begins with a double quote runs to
// the next lone one, over separators and line breaks, and "" inside it is
// one ". Blanks around a cell that is not quoted are not part of it. A first
// row of column names (isHeaderRow) is the header. Rows with nothing in them
// are left out, but for one with a quoted empty cell ("",,). A table of more question rows than a
// deck takes is read up to DeckCapacity of them.
TableContents scanTable(const QuizFile& file);

// As scanTable, but only its first `rows` question rows: enough to tell
// what a file holds without reading it all. pastCapacity is none.
TableContents scanTableStart(const QuizFile& file, std::size_t rows);

// As scanTable, but refuses a table of more question rows than a deck
// takes: throws QuizError(SubscriptOutOfRange) naming the line where the
// row past DeckCapacity begins.
TableContents readTable(const QuizFile& file);

// Whether `cells` are column names rather than a question: the first names a
// question, or the second an answer, in one of the languages of HeaderWords.
bool isHeaderRow(const std::vector<std::string>& cells);

// The words a header row is known by, a language a row:
// question, answer, reference (each with a few forms, separated by "|").
struct HeaderWords {
    std::string_view language;
    std::string_view question;
    std::string_view answer;
    std::string_view reference;
};
std::span<const HeaderWords> knownHeaders();

// The deck of a table: the questions, the answers' words, their references.
QuizDeck deckOf(const TableContents& table);

// A reference cell as the reference box shows it: in parentheses, as an
// answer's reference is written in the answers file; one that begins with
// "(" as it is, and empty stays empty.
std::string referenceText(std::string_view cell);

} // namespace quiz
