#pragma once

#include "quiz/quizdeck.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The check of a quiz: every line of its two files that will not show as
// written, read the way the program reads them, each with what will show
// and what to do about it.
namespace check {

enum class Severity {
    Note,    // what the check found out, not a fault
    Warning, // the quiz shows this as the file has it, which may not be as meant
    Error,   // the window will show something other than what the line says
    Fatal,   // a quiz file that cannot be read at all
};

// A change to one line of a quiz file that a finding suggests.
struct LineEdit {
    int line = 0;
    std::optional<std::string> text; // the line's new text; none: delete the line

    bool operator==(const LineEdit&) const = default;
};

struct Diagnostic {
    std::string file; // as the user named it, e.g. "answers.txt" or "quiz/answers.txt"
    int line = 0;     // 0 when the diagnostic is about the file as a whole
    int column = 0;   // in characters, given on a long line; 0 for none
    Severity severity = Severity::Error;
    std::string message; // what will show, and why
    std::string fix;     // what to do about it; empty when there is nothing to do
    // The fix as changes to the file, when it is one: applied, the lines
    // show what they were meant to. A fix that rewrites one line ends where
    // the line's new text follows (rewrite()).
    std::vector<LineEdit> edits;
    int pair = 0; // the pair (question k, answer k) its line holds; 0 for none

    // The new text of the one line the fix rewrites, if it rewrites one.
    std::optional<std::string> rewrite() const {
        return edits.size() == 1 ? edits.front().text : std::nullopt;
    }
};

// How question k and answer k stand to each other, once both files are read.
enum class Pairing {
    InStep,    // every question gets the answer written beside it
    OutOfStep, // from pair `outOfStepFrom` on, by faults that findings name
    Unknown,   // the files were written with different numbers of entries
};

struct CheckReport {
    // Each file's notes and findings in line order, questions.txt first; a
    // finding about both files comes last.
    std::vector<Diagnostic> diagnostics;
    std::optional<int> questionCount;  // unset when questions.txt could not be read
    std::optional<int> answerCount;    // unset when answers.txt could not be read
    Pairing pairing = Pairing::InStep; // when both were read and fit in a deck
    int outOfStepFrom = 0;             // the first pair out of step

    int count(Severity severity) const;
    // 0 when nothing was found, 1 when errors were, 2 when a file could not
    // be read, 3 when only warnings were.
    int exitStatus() const;
};

// Reads and checks the two quiz files (quiz/filenames.h) in `directory` (empty:
// the current one), each on its own: a file that cannot be read is a finding.
// File names in the findings carry `directory` in front when it is not empty.
CheckReport checkQuiz(const std::filesystem::path& directory);

// Checks a quiz that has been read whole; findings name its files in full.
CheckReport checkQuiz(const quiz::QuizContents& quiz);

} // namespace check
