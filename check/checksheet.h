#pragma once

#include "checker.h"

#include "quiz/direction.h"
#include "quiz/quizdeck.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Check Quiz as a teacher reads it, in every window: the summary, the
// findings as a list, and the pairs as a table.
namespace check {

// A piece of a cell: text as it is, or the name of a character that cannot be
// seen ("no-break space U+00A0"), which a window sets apart from the text.
struct TextRun {
    std::string text;
    bool isName = false;

    bool operator==(const TextRun&) const = default;
};

// A cell, in the direction its own text reads.
struct SheetCell {
    std::vector<TextRun> runs;
    quiz::Direction direction = quiz::Direction::LeftToRight;

    // The cell as plain text, each name in "⟨ ⟩".
    std::string text() const;
    // The direction each of its lines reads in: the first in the cell's, a
    // line after it (the line to write, say) in its own.
    std::vector<quiz::Direction> lineDirections() const;

    bool operator==(const SheetCell&) const = default;
};

// One finding, a row of the list.
struct FindingRow {
    Severity severity = Severity::Error;
    std::string severityWord; // "Error", "Warning", "Cannot be read": never shown by colour alone
    std::string place;        // "answers.txt, line 12, column 41"
    SheetCell problem;        // what is wrong
    SheetCell fix;            // what to do, with the line to write in its place on lines of its own
    std::string fixToCopy;    // what Copy puts on the clipboard: that line, or else the fix
    int pair = 0;             // the pair it is about, a row of the table; 0 for none

    bool operator==(const FindingRow&) const = default;
};

// One pair, a row of the table.
struct PairRow {
    int number = 0;
    SheetCell question;
    SheetCell answer;        // the answer's words, as ANSWER shows them
    SheetCell reference;     // its reference
    bool outOfStep = false;  // the first pair whose question and answer do not belong together
    bool neverShown = false; // an answer past the last question

    bool operator==(const PairRow&) const = default;
};

struct CheckSheet {
    std::string summary; // "12 questions, 12 answers (counts match); 1 error found."
    std::vector<FindingRow> findings;
    std::vector<PairRow> pairs;
    std::string text; // the whole, as text to copy

    bool operator==(const CheckSheet&) const = default;
};

// The headings of the list's columns and of the table's, and the words
// that go with them.
inline constexpr std::array<std::string_view, 4> FindingHeadings{"Severity", "Where",
                                                                 "What is wrong", "Fix"};
inline constexpr std::array<std::string_view, 4> PairHeadings{"No.", "Question", "Answer",
                                                              "Reference"};
inline constexpr std::string_view FindingsTitle = "Findings";
inline constexpr std::string_view PairsTitle = "Each question with the answer it gets";
inline constexpr std::string_view CopyFixLabel = "Copy fix";
inline constexpr std::string_view CopyAllLabel = "Copy all";
inline constexpr std::string_view CloseLabel = "Close";
inline constexpr std::string_view OutOfStepMark = "out of step from here";
inline constexpr std::string_view NeverShownMark = "never shown";

// The sheet of `report`, a check of the quiz read as `deck`.
CheckSheet checkSheet(const CheckReport& report, const quiz::QuizDeck& deck);

// `shown`, a text as findings quote it (visibleText), in runs: each
// "⟨no-break space U+00A0⟩" a name.
std::vector<TextRun> runsOf(std::string_view shown);

} // namespace check
