#pragma once

#include "quizdeck.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The check of a quiz: every line of its two files that will not show as
// written, read the way the program reads them.
namespace check {

enum class Severity {
    Note,    // what the check found out, not a fault
    Warning, // the quiz shows this as the file has it, which may not be as meant
    Error,   // the window will show something other than what the line says
    Fatal,   // a quiz file that cannot be read at all
};

struct Diagnostic {
    std::string file; // as the user named it, e.g. "answers.txt" or "quiz/answers.txt"
    int line = 0;     // 0 when the diagnostic is about the file as a whole
    Severity severity = Severity::Error;
    std::string message;
};

struct CheckReport {
    // Each file's notes and findings in line order, questions.txt first; a
    // finding about both files comes last.
    std::vector<Diagnostic> diagnostics;
    std::optional<int> questionCount; // unset when questions.txt could not be read
    std::optional<int> answerCount;   // unset when answers.txt could not be read

    int count(Severity severity) const;
    // 0 when nothing was found, 1 when errors were, 2 when a file could not
    // be read, 3 when only warnings were (1 and 2 as before warnings had a
    // status of their own).
    int exitStatus() const;
};

// Reads and checks "questions.txt" and "answers.txt" in `directory` (empty:
// the current one), each on its own: a file that cannot be read is a finding.
// File names in the findings carry `directory` in front when it is not empty.
CheckReport checkQuiz(const std::filesystem::path& directory);

// Checks a quiz that has been read whole; findings name its files in full.
CheckReport checkQuiz(const quiz::QuizContents& quiz);

} // namespace check
