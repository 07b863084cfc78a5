/*
 * Turns a CheckReport into text: formatDiagnostic writes each finding as one compiler-style line,
 * and reportText joins those lines and closes with summaryLine. The summary reads the report's two
 * optional counts and its counts by severity. A file that was not read, or that holds more than
 * DeckCapacity entries, is worded differently from an exact count.
 */
#include "checkreport.h"

#include "quizdeck.h"
#include "text.h"

namespace check {

namespace {

using quiz::countOf;

// "2 errors and 1 warning", "1 warning", "" for none.
std::string faultCount(const CheckReport& report) {
    std::vector<std::string> parts;
    if (const int errors = report.count(Severity::Error); errors > 0) {
        parts.push_back(countOf(errors, "error", "errors"));
    }
    if (const int warnings = report.count(Severity::Warning); warnings > 0) {
        parts.push_back(countOf(warnings, "warning", "warnings"));
    }
    return quiz::listText(parts);
}

} // namespace

std::string formatDiagnostic(const Diagnostic& diagnostic) {
    std::string text = diagnostic.file;
    // A line of 0 or less stands for the whole file, so no ":line" part is written, as in
    // "questions.txt: note: ...".
    if (diagnostic.line > 0) {
        text += ":" + std::to_string(diagnostic.line);
    }
    switch (diagnostic.severity) {
    case Severity::Note:
        text += ": note: ";
        break;
    case Severity::Warning:
        text += ": warning: ";
        break;
    // Any other severity, Fatal included, is written as an error.
    default:
        text += ": error: ";
    }
    return text + diagnostic.message;
}

std::string summaryLine(const CheckReport& report) {
    const auto count = [](std::optional<int> n, std::string_view one, std::string_view many) {
        // No count means that file was not read.
        if (!n) {
            return std::string(many) + " not read";
        }
        // A count past DeckCapacity, such as 1501, reads "more than 1500 questions" instead of the
        // number.
        if (*n > quiz::DeckCapacity) {
            return "more than " + std::to_string(quiz::DeckCapacity) + " " + std::string(many);
        }
        return countOf(*n, one, many);
    };
    std::string text = count(report.questionCount, "question", "questions") + ", " +
                       count(report.answerCount, "answer", "answers");
    // The counts are compared only when both files were read.
    if (report.questionCount && report.answerCount) {
        text +=
            *report.questionCount == *report.answerCount ? " (counts match)" : " (counts differ)";
    }
    const std::string faults = faultCount(report);
    text += faults.empty() ? "; no problems found" : "; " + faults + " found";
    // Fatal findings are counted as unreadable files, apart from the errors and warnings above.
    if (const int unreadable = report.count(Severity::Fatal); unreadable > 0) {
        text += ", " + countOf(unreadable, "file", "files") + " could not be read";
    }
    return text;
}

std::string reportText(const CheckReport& report, ReportStyle style) {
    std::string text;
    for (const Diagnostic& diagnostic : report.diagnostics) {
        text += formatDiagnostic(diagnostic) + "\n";
    }
    // Only a terminal report names the program in front of its summary.
    const std::string_view by = style == ReportStyle::CommandLine ? "pellucor-check: " : "";
    return text + std::string(by) + summaryLine(report) + "\n";
}

} // namespace check
