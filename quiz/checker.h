#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
    // 0 when nothing was found, 1 when only warnings were, 2 when errors
    // were, 3 when a file could not be read.
    int exitStatus() const;
};

// Checks "questions.txt" and "answers.txt" in `directory` (empty: the current
// one), read the way the quiz program reads them. File names in the
// diagnostics carry `directory` in front when it is not empty.
CheckReport checkQuiz(const std::filesystem::path& directory);

// "answers.txt:12: error: message", "answers.txt:12: warning: message",
// "questions.txt: note: message".
std::string formatDiagnostic(const Diagnostic& diagnostic);

// The closing line: both counts and how many errors and warnings there were.
std::string summaryLine(const CheckReport& report);

// One short line for a notice in the window, e.g. "This quiz has 3 errors:
// questions.txt line 5 holds 2 entries …", or "" when nothing was found.
std::string noticeLine(const CheckReport& report);

} // namespace check
