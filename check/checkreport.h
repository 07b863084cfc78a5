#pragma once

#include "checker.h"

#include "quiz/quizdeck.h"

#include <string>
#include <string_view>

// The words of a check report, the one way it is written for a reader.
namespace check {

// Who reads the report.
enum class ReportStyle {
    CommandLine, // a terminal: a compiler's lines, then the summary the program signs
    Window,      // the Check Quiz dialog: findings under their file's name, notes left out
};

// The name of the file a finding is about, without its folder.
std::string fileNameOf(std::string_view file);

// A finding's severity as a window heads it: "Error", "Warning", "Note",
// "Cannot be read".
std::string severityHeading(Severity severity);

// A sentence's first letter as a capital; a file name stays as it is.
std::string capitalised(std::string text);

// "answers.txt:12: error: MESSAGE; FIX", "answers.txt:12:41: warning: MESSAGE",
// "questions.txt: note: MESSAGE".
std::string formatDiagnostic(const Diagnostic& diagnostic);

// The closing line: the counts, how the pairs stand, and what was found.
std::string summaryLine(const CheckReport& report);

// The whole report: each finding, then the summary.
std::string reportText(const CheckReport& report, ReportStyle style);

// Each question with the answer it gets, numbered, one pair a line; then the
// answers past the last question, which are never shown. `answerCount`: how
// many answers the answers file holds.
std::string pairsText(const quiz::QuizDeck& deck, int answerCount);

} // namespace check
