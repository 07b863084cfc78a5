#include "checker.h"

#include "displaytext.h"
#include "fieldscanner.h"
#include "quizdeck.h"
#include "quizerror.h"
#include "quizstate.h"
#include "textcodec.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace check {

namespace {

namespace fs = std::filesystem;

struct Entry {
    int line = 0; // the line the entry begins on
    std::string text;
};

// A quiz file as the program splits it: its entries up to DeckCapacity, and
// where the one past them begins, if there is one.
struct QuizFile {
    std::string name;
    quiz::DecodedText text;
    std::vector<Entry> entries;
    std::optional<int> pastCapacityLine;

    int count() const { return static_cast<int>(entries.size()) + (pastCapacityLine ? 1 : 0); }
};

// Where the entries of a file stop standing one to a line, and from which
// entry on the two files are out of step because of it.
struct Misalignment {
    std::string file;
    int line = 0;
    int fromEntry = 0;
    std::string cause;
};

std::string countOf(int n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

void add(CheckReport& report, const std::string& file, int line, Severity severity,
         std::string message) {
    report.diagnostics.push_back({file, line, severity, std::move(message)});
}

// The entries of a file, split as the program splits them.
void scanEntries(QuizFile& file) {
    quiz::FieldScanner scanner(file.text.utf8);
    while (!scanner.atEnd()) {
        if (file.entries.size() == quiz::DeckCapacity) {
            file.pastCapacityLine = scanner.line();
            return;
        }
        const int line = scanner.line();
        file.entries.push_back({line, scanner.next()});
    }
}

std::optional<QuizFile> loadQuizFile(const fs::path& path, CheckReport& report) {
    try {
        QuizFile file{path.string(), quiz::readQuizFile(path), {}, std::nullopt};
        scanEntries(file);
        return file;
    } catch (const quiz::QuizError& error) {
        add(report, path.string(), 0, Severity::Fatal, error.what());
        return std::nullopt;
    }
}

// "12 entries", "more than 1500 entries" for a count past DeckCapacity, or
// "entries not read".
std::string countText(std::optional<int> count, std::string_view one, std::string_view many) {
    if (!count) {
        return std::string(many) + " not read";
    }
    if (*count > quiz::DeckCapacity) {
        return "more than " + std::to_string(quiz::DeckCapacity) + " " + std::string(many);
    }
    return countOf(*count, one, many);
}

void noteEncodingAndCount(const QuizFile& file, CheckReport& report) {
    add(report, file.name, 0, Severity::Note,
        "read as " + std::string(quiz::encodingName(file.text.encoding)) + ", " +
            countText(file.count(), "entry", "entries"));
}

// The line each of `offsets` (ascending byte offsets in `text`) stands on.
std::vector<int> linesOf(std::string_view text, const std::vector<std::size_t>& offsets) {
    std::vector<int> lines;
    int line = 1;
    std::size_t pos = 0;
    for (const std::size_t offset : offsets) {
        for (; pos < offset; ++pos) {
            const bool crLf = text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n';
            line += (text[pos] == '\n' || (text[pos] == '\r' && !crLf)) ? 1 : 0;
        }
        lines.push_back(line);
    }
    return lines;
}

// One warning for each line that shows U+FFFD for what could not be decoded.
void checkReplacements(const QuizFile& file, CheckReport& report) {
    const quiz::DecodedText& text = file.text;
    const std::vector<int> lines = linesOf(text.utf8, text.replacements);
    const std::string what = "not valid " + std::string(quiz::encodingName(text.encoding)) + ": ";
    for (std::size_t i = 0; i < lines.size();) {
        const std::size_t first = i;
        while (i < lines.size() && lines[i] == lines[first]) {
            ++i;
        }
        add(report, file.name, lines[first], Severity::Warning,
            what + countOf(static_cast<int>(i - first), "character shows", "characters show") +
                " as \"\xEF\xBF\xBD\" (U+FFFD)");
    }
    const std::size_t unlisted = text.replacementCount - text.replacements.size();
    if (unlisted > 0) {
        add(report, file.name, lines.back(), Severity::Warning,
            countOf(static_cast<int>(unlisted), "more character", "more characters") +
                " after this line show as U+FFFD");
    }
}

void checkCapacity(const QuizFile& file, CheckReport& report) {
    if (!file.pastCapacityLine) {
        return;
    }
    const std::string limit = std::to_string(quiz::DeckCapacity);
    const std::string first = std::to_string(quiz::DeckCapacity + 1);
    add(report, file.name, *file.pastCapacityLine, Severity::Problem,
        "more than " + limit + " entries (entry " + first +
            " begins here); the quiz will not load");
}

// Entries longer than a box shows in full.
void checkLengths(const QuizFile& file, CheckReport& report) {
    for (std::size_t i = 0; i < file.entries.size(); ++i) {
        const std::int32_t length = quiz::charCount(file.entries[i].text);
        if (length > quiz::DisplayLimit) {
            add(report, file.name, file.entries[i].line, Severity::Warning,
                "entry " + std::to_string(i + 1) + " holds " + std::to_string(length) +
                    " characters; the window shows its first " +
                    std::to_string(quiz::DisplayLimit - 1) + " and \"\xE2\x80\xA6\"");
        }
    }
}

std::optional<QuizFile> loadAndNote(const fs::path& path, CheckReport& report) {
    std::optional<QuizFile> file = loadQuizFile(path, report);
    if (file) {
        noteEncodingAndCount(*file, report);
        checkReplacements(*file, report);
        checkCapacity(*file, report);
        checkLengths(*file, report);
    }
    return file;
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

bool isBlank(std::string_view character) {
    return character == " " || character == "\t" || character == "\n";
}

// What is wrong with the way `answer` marks its reference, if anything: the
// program's own split of it leaves out what it does not show.
std::optional<std::string> referenceFault(std::string_view answer) {
    const quiz::AnswerParts parts = quiz::splitAnswer(answer);
    if (parts.referenceText.empty()) {
        return "answer has no reference in parentheses";
    }
    const std::string_view dropped =
        answer.substr(parts.answerText.size(),
                      answer.size() - parts.answerText.size() - parts.referenceText.size());
    if (dropped.empty()) {
        return "answer begins with " + quoted("(") + ", so no answer words are shown";
    }
    if (!isBlank(dropped)) {
        return "no blank before " + quoted("(") + ": the " + quoted(dropped) +
               " before it is dropped from the answer";
    }
    return std::nullopt;
}

void checkAnswerReferences(const QuizFile& answers, CheckReport& report) {
    for (const Entry& answer : answers.entries) {
        if (const auto fault = referenceFault(answer.text)) {
            add(report, answers.name, answer.line, Severity::Problem, *fault);
        }
    }
}

// How many entries, from entries[i] on, begin on the line entries[i] begins on.
int entriesSharingLine(const std::vector<Entry>& entries, std::size_t i) {
    std::size_t next = i + 1;
    while (next < entries.size() && entries[next].line == entries[i].line) {
        ++next;
    }
    return static_cast<int>(next - i);
}

// A quoted entry keeps its line breaks; one at its very end is the line end
// of a quote left open up to the end of the file.
int linesSpanned(std::string_view text) {
    if (text.ends_with('\n')) {
        text.remove_suffix(1);
    }
    return static_cast<int>(std::ranges::count(text, '\n')) + 1;
}

// The first place where `file` stops holding one entry to a line: a line
// with several entries, an empty entry, or an entry over several lines.
std::optional<Misalignment> firstMisalignment(const QuizFile& file) {
    for (std::size_t i = 0; i < file.entries.size(); ++i) {
        const Entry& entry = file.entries[i];
        const int number = static_cast<int>(i) + 1;
        const int sharing = entriesSharingLine(file.entries, i);
        if (sharing > 1) {
            return Misalignment{file.name, entry.line, number + 1,
                                "line holds " + std::to_string(sharing) +
                                    " entries (an unquoted comma?)"};
        }
        if (entry.text.empty()) {
            return Misalignment{file.name, entry.line, number,
                                "entry " + std::to_string(number) + " is empty (a blank line?)"};
        }
        const int lines = linesSpanned(entry.text);
        if (lines > 1) {
            return Misalignment{file.name, entry.line, number + 1,
                                "entry " + std::to_string(number) + " runs over " +
                                    std::to_string(lines) + " lines (a quote left open?)"};
        }
    }
    return std::nullopt;
}

// With nothing out of place, the longer file simply goes on past the end of
// the shorter one.
void reportSurplus(const QuizFile& questions, const QuizFile& answers, CheckReport& report) {
    const bool moreQuestions = questions.count() > answers.count();
    const QuizFile& longer = moreQuestions ? questions : answers;
    const int first = std::min(questions.count(), answers.count()) + 1;
    add(report, longer.name, longer.entries[static_cast<std::size_t>(first - 1)].line,
        Severity::Problem,
        (moreQuestions ? "questions from entry " : "answers from entry ") + std::to_string(first) +
            (moreQuestions ? " on have no answer" : " on have no question"));
}

void reportMisalignment(const QuizFile& questions, const QuizFile& answers, CheckReport& report) {
    const std::optional<Misalignment> inQuestions = firstMisalignment(questions);
    const std::optional<Misalignment> inAnswers = firstMisalignment(answers);
    if (!inQuestions && !inAnswers) {
        reportSurplus(questions, answers, report);
        return;
    }
    const Misalignment& first =
        !inAnswers || (inQuestions && inQuestions->fromEntry <= inAnswers->fromEntry) ? *inQuestions
                                                                                      : *inAnswers;
    add(report, first.file, first.line, Severity::Problem,
        first.cause + "; questions and answers are misaligned from entry " +
            std::to_string(first.fromEntry));
}

// Past DeckCapacity the entries were not all read, and the quiz does not
// load anyway.
void compareCounts(const QuizFile& questions, const QuizFile& answers, CheckReport& report) {
    if (questions.count() == answers.count() || questions.pastCapacityLine ||
        answers.pastCapacityLine) {
        return;
    }
    add(report, answers.name, 0, Severity::Problem,
        countOf(answers.count(), "answer", "answers") + " for " +
            countOf(questions.count(), "question", "questions"));
    reportMisalignment(questions, answers, report);
}

std::optional<int> countIfRead(const std::optional<QuizFile>& file) {
    return file ? std::optional<int>(file->count()) : std::nullopt;
}

} // namespace

int CheckReport::count(Severity severity) const {
    return static_cast<int>(std::ranges::count(diagnostics, severity, &Diagnostic::severity));
}

int CheckReport::exitStatus() const {
    if (count(Severity::Fatal) > 0) {
        return 2;
    }
    return count(Severity::Problem) > 0 ? 1 : 0;
}

CheckReport checkQuiz(const std::filesystem::path& directory) {
    CheckReport report;
    const std::optional<QuizFile> questions = loadAndNote(directory / "questions.txt", report);
    const std::optional<QuizFile> answers = loadAndNote(directory / "answers.txt", report);
    if (answers) {
        checkAnswerReferences(*answers, report);
    }
    if (questions && answers) {
        compareCounts(*questions, *answers, report);
    }
    report.questionCount = countIfRead(questions);
    report.answerCount = countIfRead(answers);
    return report;
}

std::string formatDiagnostic(const Diagnostic& diagnostic) {
    std::string text = diagnostic.file;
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
    default:
        text += ": ";
    }
    return text + diagnostic.message;
}

std::string summaryLine(const CheckReport& report) {
    std::string text =
        "pellucor-check: " + countText(report.questionCount, "question", "questions") + ", " +
        countText(report.answerCount, "answer", "answers");
    if (report.questionCount && report.answerCount) {
        text +=
            *report.questionCount == *report.answerCount ? " (counts match)" : " (counts differ)";
    }
    const int problems = report.count(Severity::Problem);
    text += problems == 0 ? "; no problems found"
                          : "; " + countOf(problems, "problem", "problems") + " found";
    const int warnings = report.count(Severity::Warning);
    if (warnings > 0) {
        text += ", " + countOf(warnings, "warning", "warnings");
    }
    const int unreadable = report.count(Severity::Fatal);
    if (unreadable > 0) {
        text += ", " + countOf(unreadable, "file", "files") + " could not be read";
    }
    return text;
}

} // namespace check
