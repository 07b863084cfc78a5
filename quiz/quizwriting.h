#pragma once

#include "quizdeck.h"

#include <string>
#include <string_view>
#include <vector>

// A quiz written out again, in either form it is read in: a table that
// spreadsheets open, or the two files. What is written reads back as the
// same pairs; where a form cannot carry a text as it is, what was written
// instead is said.
namespace quiz {

// The forms a quiz is saved in.
enum class SavedForm {
    Csv,      // a table: UTF-8 with a byte-order mark, commas, CR LF
    Tsv,      // a table: the same with tabs
    TwoFiles, // questions.txt and answers.txt
};

// The form a file of this name is saved in: .csv, .tsv, or else a folder
// with the two files.
SavedForm savedFormOf(std::string_view name);

// Question k as the window shows it, with its answer's words and its
// reference as shown, in parentheses, for k from 1 to questionCount.
struct QuizRow {
    std::string question;
    std::string answer;
    std::string reference;

    bool operator==(const QuizRow&) const = default;
};
std::vector<QuizRow> rowsOf(const QuizDeck& deck);

// A quiz as a table: a header row, then a row a question; a cell is quoted
// when it holds the separator, a quote, a line break or blanks at its ends,
// and a quote in it is written twice.
std::string tableText(const std::vector<QuizRow>& rows, SavedForm form);

// A quiz as its two files, and what they could not carry as it was.
struct TwoFiles {
    std::string questions;
    std::string answers;
    std::vector<std::string> changes; // "question 3: …", in order
};
TwoFiles twoFilesText(const std::vector<QuizRow>& rows);

} // namespace quiz
