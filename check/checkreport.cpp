/*
 * Turns a CheckReport into the words a reader sees: compiler-style lines for a terminal, a dialog
 * text grouped by file, a closing summary line, and a numbered list of question and answer pairs.
 * reportText picks the style, and both styles end in summaryLine. summaryLine joins the counts,
 * how the pairs stand, a past-capacity warning, the unread files and the tally of errors and
 * warnings. A finding with a rewrite shows it either flattened onto one line (formatDiagnostic) or
 * as indented lines of its own (windowLine). pairsText works from the QuizDeck and the answer
 * count alone, so it can list answers past the last question.
 */
#include "checkreport.h"

#include "characters.h"

#include "quiz/table.h"
#include "quiz/text.h"

namespace check {

namespace {

using quiz::countOf;

// Fatal and Error both fall to the default and read "error", so a command-line line never says
// anything else for an unreadable file; the window heads Fatal findings through severityHeading
// instead.
std::string severityWord(Severity severity) {
    switch (severity) {
    case Severity::Note:
        return "note";
    case Severity::Warning:
        return "warning";
    default:
        return "error";
    }
}

// "2 errors and 1 warning", "1 warning", "" for none.
std::string faultCount(const CheckReport& report) {
    // Only errors and warnings are tallied, so notes never make the summary say something was
    // found. A zero count is left out, so with none at all the result is empty and summaryLine
    // reports no problems.
    std::vector<std::string> parts;
    if (const int errors = report.count(Severity::Error); errors > 0) {
        parts.push_back(countOf(errors, "error", "errors"));
    }
    if (const int warnings = report.count(Severity::Warning); warnings > 0) {
        parts.push_back(countOf(warnings, "warning", "warnings"));
    }
    return quiz::listText(parts);
}

// "questions.txt and answers.txt could not be read", or "" when both were.
std::string unreadFiles(const CheckReport& report) {
    std::vector<std::string> names;
    // Each Fatal finding names its file, and these are the files whose counts are missing from the
    // report.
    for (const Diagnostic& diagnostic : report.diagnostics) {
        if (diagnostic.severity == Severity::Fatal) {
            names.push_back(fileNameOf(diagnostic.file));
        }
    }
    return names.empty() ? "" : quiz::listText(names) + " could not be read";
}

// Dereferences without checking: summaryLine calls it only after testing that the count is set.
std::string countText(std::optional<int> n, std::string_view one, std::string_view many) {
    return countOf(*n, one, many);
}

// "; more than 1500 questions, so the quiz will not open", or "".
std::string pastCapacity(const CheckReport& report) {
    std::vector<std::string> files;
    // value_or(0) keeps an unknown count from ever counting as past capacity; each file over the
    // limit is named in the one clause.
    if (report.questionCount.value_or(0) > quiz::DeckCapacity) {
        files.emplace_back("questions");
    }
    if (report.answerCount.value_or(0) > quiz::DeckCapacity) {
        files.emplace_back("answers");
    }
    return files.empty() ? ""
                         : "; more than " + std::to_string(quiz::DeckCapacity) + " " +
                               quiz::listText(files) + ", so the quiz will not open";
}

// A rewrite of one line, or of one line into several, as the report shows
// it: on one line, each line of it after "↵".
std::string oneLine(std::string_view text) {
    std::string line;
    // Control characters are named first, then each line break becomes the ↵ marker between
    // spaces, so a rewrite of several lines stays on the single line formatDiagnostic writes.
    for (const char c : controlsNamed(text)) {
        line += c == '\n' ? std::string(" \xE2\x86\xB5 ") : std::string(1, c);
    }
    return line;
}

// One finding in the dialog: where, what, and on a line of its own the fix.
std::string windowLine(const Diagnostic& diagnostic) {
    // A Fatal finding is about a whole file, so it carries no line or column; unlike
    // formatDiagnostic, a column is shown here even when the line is 0.
    std::string where = severityHeading(diagnostic.severity);
    if (diagnostic.severity != Severity::Fatal) {
        if (diagnostic.line > 0) {
            where += ", line " + std::to_string(diagnostic.line);
        }
        if (diagnostic.column > 0) {
            where += ", column " + std::to_string(diagnostic.column);
        }
    }
    const std::string message = capitalised(diagnostic.message);
    // The message is capitalised and given a full stop unless it already ends with one, e.g. "line
    // too long" becomes "Line too long.".
    std::string text = "  " + where + ": " + message + (message.ends_with('.') ? "\n" : ".\n");
    if (!diagnostic.fix.empty()) {
        text += "    Fix: " + diagnostic.fix + "\n";
    }
    // The rewrite is written line by line, each indented past the fix, so the lines to type stand
    // apart from the sentences.
    if (const std::optional<std::string> line = diagnostic.rewrite()) {
        const quiz::TextLines lines(*line);
        for (int number = 1; number <= lines.count(); ++number) {
            text += "      " + std::string(lines.line(number)) + "\n";
        }
    }
    return text;
}

// A file heading is written whenever a finding's file name differs from the previous one's, with a
// blank line before every heading but the first. Findings keep their report order and are grouped
// only where they already lie together. With nothing but notes, the text is the summary alone.
std::string windowText(const CheckReport& report) {
    std::string text;
    std::string file;
    for (const Diagnostic& diagnostic : report.diagnostics) {
        if (diagnostic.severity == Severity::Note) {
            continue;
        }
        if (const std::string name = fileNameOf(diagnostic.file); name != file) {
            file = name;
            text += (text.empty() ? "" : "\n") + file + "\n";
        }
        text += windowLine(diagnostic);
    }
    return text + (text.empty() ? "" : "\n") + capitalised(summaryLine(report)) + ".\n";
}

// An entry on one line of the list of pairs.
std::string listed(std::string_view entry) {
    // An empty entry is shown as "(empty)" so a row never ends in nothing after the arrow.
    if (entry.empty()) {
        return "(empty)";
    }
    std::string flat;
    for (const char c : visibleText(entry)) { // whole: a list of pairs shortens nothing
        flat += c == '\n' ? std::string(" \xE2\x86\xB5 ") : std::string(1, c); // ↵
    }
    return flat;
}

// Answer k with its reference, as ANSWER shows them, on one line.
std::string answerOf(const quiz::QuizDeck& deck, int k) {
    // Without references the answer is shown as it stands; otherwise the words and the reference
    // text are joined by a space only when both are non-empty.
    if (!deck.references) {
        return deck.answers.at(k);
    }
    const std::string reference = quiz::referenceText(deck.references->at(k));
    const std::string& words = deck.answers.at(k);
    return words + (words.empty() || reference.empty() ? "" : " ") + reference;
}

std::string numbered(int number, int width) {
    // Right-aligns the number in width columns: 7 at width 3 gives "  7". A number wider than
    // width gets no padding, because the min keeps the subtraction from wrapping.
    std::string text = std::to_string(number);
    return std::string(static_cast<std::size_t>(width) - std::min(text.size(), std::size_t(width)),
                       ' ') +
           text;
}

} // namespace

std::string fileNameOf(std::string_view file) {
    // Cuts after the last slash or backslash: "quiz/answers.txt" gives "answers.txt", and a name
    // with neither is returned whole.
    const std::size_t cut = file.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? file : file.substr(cut + 1));
}

std::string capitalised(std::string text) {
    // With no space, word is npos and the first word is the whole text. A sentence that opens with
    // a file name, such as "answers.txt could not be read", keeps its lowercase name.
    const std::size_t word = text.find(' ');
    if (text.substr(0, word).ends_with(".txt") || text.substr(0, word).ends_with(".txt:")) {
        return text;
    }
    // Only an ASCII lowercase first byte is raised; a text that opens with any other character is
    // returned unchanged.
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
    }
    return text;
}

std::string severityHeading(Severity severity) {
    return severity == Severity::Fatal ? "Cannot be read" : capitalised(severityWord(severity));
}

std::string formatDiagnostic(const Diagnostic& diagnostic) {
    std::string text = diagnostic.file;
    if (diagnostic.line > 0) {
        text += ":" + std::to_string(diagnostic.line);
        if (diagnostic.column > 0) {
            text += ":" + std::to_string(diagnostic.column);
        }
    }
    // Notes are written here too. The fix follows the message after a semicolon, and a rewrite
    // follows after a space, flattened by oneLine.
    text += ": " + severityWord(diagnostic.severity) + ": " + diagnostic.message;
    if (!diagnostic.fix.empty()) {
        text += "; " + diagnostic.fix;
    }
    if (const std::optional<std::string> line = diagnostic.rewrite()) {
        text += " " + oneLine(*line);
    }
    return text;
}

std::string summaryLine(const CheckReport& report) {
    std::string unread = unreadFiles(report);
    std::string text;
    // How the pairs stand is told only when both files were counted. InStep reads "counts match"
    // for equal counts and "pairs in step" otherwise, while Unknown reads "out of step" for equal
    // counts and "counts differ" otherwise. E.g. 12 and 12 in step with one error gives "12
    // questions, 12 answers (counts match); 1 error found".
    if (report.questionCount && report.answerCount) {
        text = countText(report.questionCount, "question", "questions") + ", " +
               countText(report.answerCount, "answer", "answers");
        switch (report.pairing) {
        case Pairing::InStep:
            text += *report.questionCount == *report.answerCount ? " (counts match)"
                                                                 : " (pairs in step)";
            break;
        case Pairing::OutOfStep:
            text += " (out of step from pair " + std::to_string(report.outOfStepFrom) + ")";
            break;
        case Pairing::Unknown:
            text += *report.questionCount == *report.answerCount ? " (out of step)"
                                                                 : " (counts differ)";
            break;
        }
        text += pastCapacity(report);
    } else if (report.questionCount) {
        text = countText(report.questionCount, "question", "questions") + "; " + unread;
    } else if (report.answerCount) {
        text = countText(report.answerCount, "answer", "answers") + "; " + unread;
    } else {
        // With neither file counted, the summary is the unread files alone, without the fault
        // tally.
        return unread;
    }
    const std::string faults = faultCount(report);
    if (!faults.empty()) {
        return text + "; " + faults + " found";
    }
    // "no problems found" is claimed only when both files were read; an unread file with no faults
    // leaves the text as it is.
    return unread.empty() ? text + "; no problems found" : text;
}

std::string reportText(const CheckReport& report, ReportStyle style) {
    if (style == ReportStyle::Window) {
        return windowText(report);
    }
    std::string text;
    for (const Diagnostic& diagnostic : report.diagnostics) {
        text += formatDiagnostic(diagnostic) + "\n";
    }
    // The command-line style keeps the notes and closes with the program's name before the
    // summary.
    return text + "pellucor-check: " + summaryLine(report) + "\n";
}

std::string pairsText(const quiz::QuizDeck& deck, int answerCount) {
    const int questions = deck.questionCount;
    // Rows run to the longer of the questions and the answers, with the answers capped at
    // DeckCapacity. E.g. 12 questions and 15 answers give last 15 and width 2, and rows 13 to 15
    // are listed as never shown. max(last, 1) keeps the width at one digit when both counts are
    // zero.
    const int last = std::max(questions, std::min(answerCount, quiz::DeckCapacity));
    const int width = static_cast<int>(std::to_string(std::max(last, 1)).size());
    // With no questions but some answers, every answer is listed against an empty question; the
    // answers are shown raw, without answerOf's reference joining.
    if (questions == 0 && last > 0) {
        std::string text = "questions.txt holds no questions: NEXT counts 1 / 0, 2 / 0, \u2026, "
                           "each with an empty question and the answer it gets:\n";
        for (int k = 1; k <= last; ++k) {
            text += numbered(k, width) + "  (empty)  \xE2\x86\x92  " + listed(deck.answers.at(k)) +
                    "\n";
        }
        return text;
    }
    std::string text = "Each question with the answer it gets:\n";
    for (int k = 1; k <= questions; ++k) {
        // A question past the last answer is paired with "(no answer)".
        const std::string answer = k <= answerCount ? listed(answerOf(deck, k)) : "(no answer)";
        text += numbered(k, width) + "  " + listed(deck.questions.at(k)) + "  \xE2\x86\x92  " +
                answer + "\n"; // →
    }
    if (last > questions) {
        text += "Answers past the last question, never shown:\n";
        for (int k = questions + 1; k <= last; ++k) {
            text += numbered(k, width) + "  " + listed(deck.answers.at(k)) + "\n";
        }
    }
    return text;
}

} // namespace check
