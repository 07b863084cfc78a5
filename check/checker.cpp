#include "checker.h"

#include "checkfile.h"
#include "checkpair.h"

#include "quiz/filenames.h"
#include "quiz/quizerror.h"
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
    if (questionFile) {
        questionFindings = checkFile(*questionFile, std::nullopt);
    }
    if (answerFile) {
        answerFindings = checkFile(*answerFile, report.questionCount);
    }
    PairFindings pair;
    if (questionFile && answerFile) {
        pair = comparePair(*questionFile, questionFindings, *answerFile, answerFindings);
        report.pairing = pair.pairing;
        report.outOfStepFrom = pair.outOfStepFrom;
    }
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

// The file read, or nothing and the reason why in `failure`.
std::optional<quiz::FileContents> tryReading(const fs::path& path,
                                             std::optional<Diagnostic>& failure) {
    try {
        return quiz::readContents(path);
    } catch (const quiz::QuizError& error) {
        failure = Diagnostic{quiz::utf8Path(path), 0, 0, Severity::Fatal, error.what(), {}, {}};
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
        tryReading(directory / quiz::QuestionsFile, questions.failure);
    const std::optional<quiz::FileContents> answersRead =
        tryReading(directory / quiz::AnswersFile, answers.failure);
    questions.contents = questionsRead ? &*questionsRead : nullptr;
    answers.contents = answersRead ? &*answersRead : nullptr;
    return checkReadings(questions, answers);
}

CheckReport checkQuiz(const quiz::QuizContents& quiz) {
    return checkReadings({FileKind::Questions, &quiz.questions, std::nullopt},
                         {FileKind::Answers, &quiz.answers, std::nullopt});
}

} // namespace check
