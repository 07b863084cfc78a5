#include "checker.h"

#include "characters.h"
#include "checkfile.h"
#include "checkpair.h"
#include "wholefile.h"

#include "quiz/filenames.h"
#include "quiz/quizerror.h"
#include "quiz/quizfile.h"
#include "quiz/text.h"

#include <algorithm>
#include <array>
#include <limits>

namespace check {

namespace {

namespace fs = std::filesystem;

// A quiz file as read for the check, or why it could not be.
struct Reading {
    FileKind kind = FileKind::Questions;
    const quiz::FileContents* contents = nullptr;
    std::optional<Diagnostic> failure;

    std::optional<CheckedFile> file() const {
        if (contents == nullptr) {
            return std::nullopt;
        }
        return CheckedFile{contents->name, kind, contents};
    }
};

void append(std::vector<Diagnostic>& to, std::vector<Diagnostic> findings) {
    std::move(findings.begin(), findings.end(), std::back_inserter(to));
}

// A file with more entries than the deck takes, read on to its end, so that
// the check can say what made them; any other file as it is.
const quiz::FileContents* readOn(const quiz::FileContents* contents,
                                 std::optional<quiz::FileContents>& whole) {
    if (contents == nullptr || !contents->pastCapacity) {
        return contents;
    }
    whole = quiz::FileContents{
        contents->name, contents->text,
        quiz::scanEntries(contents->text.utf8, std::numeric_limits<int>::max()).entries,
        contents->pastCapacity};
    return &*whole;
}

// The file's notes, then `cause` in place of its line findings.
void replaceFindings(FileFindings& findings, Diagnostic cause) {
    std::erase_if(findings.findings,
                  [](const Diagnostic& d) { return d.severity != Severity::Note; });
    findings.findings.push_back(std::move(cause));
}

std::optional<Diagnostic> wholeFileCause(const std::optional<CheckedFile>& file) {
    if (!file) {
        return std::nullopt;
    }
    std::optional<Diagnostic> cause = notPlainText(*file);
    return cause ? cause : tableInFile(*file);
}

// A cause that lies in a file as a whole (not plain text, a table, the two
// files swapped) is named in place of the line findings it leads to, and of
// those of the pair.
void nameWholeFileCauses(const std::optional<CheckedFile>& questions,
                         FileFindings& questionFindings, const std::optional<CheckedFile>& answers,
                         FileFindings& answerFindings, PairFindings& pair) {
    std::optional<Diagnostic> questionCause = wholeFileCause(questions);
    std::optional<Diagnostic> answerCause = wholeFileCause(answers);
    if (questionCause || answerCause) {
        if (questionCause) {
            replaceFindings(questionFindings, std::move(*questionCause));
        }
        if (answerCause) {
            replaceFindings(answerFindings, std::move(*answerCause));
        }
        pair.findings.clear();
        return;
    }
    if (questions && answers) {
        if (std::optional<Diagnostic> swapped = swappedFiles(*questions, *answers)) {
            for (FileFindings* findings : {&questionFindings, &answerFindings}) {
                std::erase_if(findings->findings,
                              [](const Diagnostic& d) { return d.severity != Severity::Note; });
            }
            pair.findings = {std::move(*swapped)};
        }
    }
}

// The first entry of `contents` that `line` holds part of, counted from 1;
// 0 when none does.
int entryAtLine(const quiz::FileContents& contents, int line) {
    const auto& entries = contents.entries;
    const auto entry =
        std::lower_bound(entries.begin(), entries.end(), line,
                         [](const quiz::Entry& e, int at) { return e.lastLine < at; });
    if (line <= 0 || entry == entries.end() || entry->line > line) {
        return 0;
    }
    return static_cast<int>(entry - entries.begin()) + 1;
}

// Each finding of a file with the pair its line holds.
void placeInPairs(const quiz::FileContents* contents, std::vector<Diagnostic>& findings) {
    for (Diagnostic& diagnostic : findings) {
        if (contents != nullptr && diagnostic.pair == 0) {
            diagnostic.pair = entryAtLine(*contents, diagnostic.line);
        }
    }
}

// Each file's findings, or why it could not be read, then those of the pair.
CheckReport checkReadings(Reading questions, Reading answers) {
    std::optional<quiz::FileContents> wholeQuestions;
    std::optional<quiz::FileContents> wholeAnswers;
    questions.contents = readOn(questions.contents, wholeQuestions);
    answers.contents = readOn(answers.contents, wholeAnswers);
    CheckReport report;
    const std::optional<CheckedFile> questionFile = questions.file();
    const std::optional<CheckedFile> answerFile = answers.file();
    report.questionCount = questionFile ? std::optional<int>(questionFile->count()) : std::nullopt;
    report.answerCount = answerFile ? std::optional<int>(answerFile->count()) : std::nullopt;
    FileFindings questionFindings;
    FileFindings answerFindings;
    const auto checkFiles = [&](FileOptions options) {
        if (questionFile) {
            questionFindings = checkFile(*questionFile, std::nullopt, options);
        }
        if (answerFile) {
            answerFindings = checkFile(*answerFile, report.questionCount, options);
        }
    };
    checkFiles({});
    // A line broken in two is plain when, joined, the two files are laid out
    // alike; where they are not, it is no more than the lines as written.
    if (questionFile && answerFile &&
        questionFindings.brokenLines + answerFindings.brokenLines > 0 &&
        laidOut(questionFindings.places) != laidOut(answerFindings.places)) {
        checkFiles({.joinBroken = false});
    }
    PairFindings pair;
    if (questionFile && answerFile) {
        pair = comparePair(*questionFile, questionFindings, *answerFile, answerFindings);
        report.pairing = pair.pairing;
        report.outOfStepFrom = pair.outOfStepFrom;
    }
    nameWholeFileCauses(questionFile, questionFindings, answerFile, answerFindings, pair);
    placeInPairs(questions.contents, questionFindings.findings);
    placeInPairs(answers.contents, answerFindings.findings);
    for (const auto& [failure, findings] : {std::pair{&questions.failure, &questionFindings},
                                            std::pair{&answers.failure, &answerFindings}}) {
        if (*failure) {
            report.diagnostics.push_back(**failure);
        }
        append(report.diagnostics, std::move(findings->findings));
    }
    append(report.diagnostics, std::move(pair.findings));
    return report;
}

// Whether a file named `found` was meant as the quiz file `name`: the same
// name but for blanks at either end, case, or its extension ("answers.txt.txt",
// "Answers.txt ", "answers.docx").
bool nearName(std::string_view found, std::string_view name) {
    const std::string_view trimmed = quiz::trimBlanks(found);
    const std::string_view stem = name.substr(0, name.find('.'));
    return found != name && trimmed.size() > stem.size() &&
           quiz::sameIgnoringCase(trimmed.substr(0, stem.size()), stem) &&
           (trimmed[stem.size()] == '.' || quiz::isBlank(trimmed[stem.size()]));
}

// A file beside the one that is missing whose name is near its own, named in
// the finding with what to do.
void nameNearFile(const fs::path& directory, std::string_view name, Diagnostic& failure) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(directory / name, error))) {
        return;
    }
    for (fs::directory_iterator it(directory.empty() ? fs::path(".") : directory, error), end;
         !error && it != end; it.increment(error)) {
        const std::string found = quiz::utf8Path(it->path().filename());
        if (!nearName(found, name)) {
            continue;
        }
        std::string_view base = quiz::trimBlanks(found);
        while (base.size() > name.size() &&
               quiz::sameIgnoringCase(base.substr(base.size() - 4), ".txt")) {
            base.remove_suffix(4);
        }
        const bool rename = quiz::sameIgnoringCase(base, name);
        const std::string meant(name);
        const bool hidden = quiz::sameIgnoringCase(found, meant + ".txt");
        if (failure.message.ends_with('.')) {
            failure.message.pop_back();
        }
        failure.fix = "did you mean \"" + visibleText(found) + "\"? ";
        failure.fix += rename ? "Rename it " : "Save it as plain text named ";
        failure.fix += meant;
        if (hidden) {
            failure.fix += " (Windows hides the last .txt of a name, so ";
            failure.fix.append(meant).append(".txt shows there as ").append(meant).append(")");
        }
        return;
    }
}

// The file read, or nothing and the reason why in `failure`.
std::optional<quiz::FileContents> tryReading(const fs::path& directory, std::string_view name,
                                             std::optional<Diagnostic>& failure) {
    const fs::path path = quiz::quizFileIn(directory, name);
    try {
        return quiz::readContents(path);
    } catch (const quiz::QuizError& error) {
        failure = Diagnostic{quiz::utf8Path(path), 0, 0, Severity::Fatal, error.what(), {}, {}, 0};
        nameNearFile(directory, name, *failure);
        return std::nullopt;
    }
}

} // namespace

int CheckReport::count(Severity severity) const {
    return static_cast<int>(
        std::count_if(diagnostics.begin(), diagnostics.end(),
                      [severity](const Diagnostic& d) { return d.severity == severity; }));
}

int CheckReport::exitStatus() const {
    if (count(Severity::Fatal) > 0) {
        return 2;
    }
    if (count(Severity::Error) > 0) {
        return 1;
    }
    return count(Severity::Warning) > 0 ? 3 : 0;
}

CheckReport checkQuiz(const std::filesystem::path& directory) {
    Reading questions{FileKind::Questions, nullptr, std::nullopt};
    Reading answers{FileKind::Answers, nullptr, std::nullopt};
    const std::optional<quiz::FileContents> questionsRead =
        tryReading(directory, quiz::QuestionsFile, questions.failure);
    const std::optional<quiz::FileContents> answersRead =
        tryReading(directory, quiz::AnswersFile, answers.failure);
    questions.contents = questionsRead ? &*questionsRead : nullptr;
    answers.contents = answersRead ? &*answersRead : nullptr;
    return checkReadings(questions, answers);
}

CheckReport checkQuiz(const quiz::QuizContents& quiz) {
    return checkReadings({FileKind::Questions, &quiz.questions, std::nullopt},
                         {FileKind::Answers, &quiz.answers, std::nullopt});
}

} // namespace check
