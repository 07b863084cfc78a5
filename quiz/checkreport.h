#pragma once

#include "checker.h"

#include <string>

// The words of a check report, the one way it is written for a reader.
namespace check {

// Who reads the report.
enum class ReportStyle {
    CommandLine, // a terminal: compiler-style lines, the summary named by the program
    Window,      // the window's Check Quiz dialog
};

// "answers.txt:12: error: message", "answers.txt:12: warning: message",
// "questions.txt: note: message".
std::string formatDiagnostic(const Diagnostic& diagnostic);

// The closing line: both counts and how many errors and warnings there were.
std::string summaryLine(const CheckReport& report);

// The whole report: each finding on a line of its own, then the summary.
std::string reportText(const CheckReport& report, ReportStyle style);

} // namespace check
