#include "quizfiles.h"

#include "quiz/checker.h"
#include "quiz/checkreport.h"
#include "quiz/displaytext.h"
#include "quiz/quizdeck.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using check::CheckReport;
using check::Diagnostic;
using check::Severity;

std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(PELLUCOR_CHECK_FIXTURES) / name;
}

std::string fileName(const Diagnostic& diagnostic) {
    return std::filesystem::path(diagnostic.file).filename().string();
}

bool holds(const std::string& text, const std::string& words) {
    return text.find(words) != std::string::npos;
}

std::vector<Diagnostic> withSeverity(const CheckReport& report, Severity severity) {
    std::vector<Diagnostic> found;
    std::ranges::copy_if(report.diagnostics, std::back_inserter(found),
                         [&](const Diagnostic& d) { return d.severity == severity; });
    return found;
}

// Everything but the notes, in the order reported.
std::vector<Diagnostic> faults(const CheckReport& report) {
    std::vector<Diagnostic> found;
    std::ranges::copy_if(report.diagnostics, std::back_inserter(found),
                         [](const Diagnostic& d) { return d.severity != Severity::Note; });
    return found;
}

std::string printed(const CheckReport& report) {
    std::string text;
    for (const Diagnostic& diagnostic : report.diagnostics) {
        text += check::formatDiagnostic(diagnostic) + "\n";
    }
    return text;
}

// A fault the check must report: the file's name, the line (0: the whole
// file) and words its message must hold.
struct Expected {
    std::string file;
    int line = 0;
    std::string words;
};

void expectFaults(const CheckReport& report, const std::vector<Expected>& expected) {
    const std::vector<Diagnostic> found = faults(report);
    ASSERT_EQ(found.size(), expected.size()) << printed(report);
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(fileName(found[i]), expected[i].file) << printed(report);
        EXPECT_EQ(found[i].line, expected[i].line) << printed(report);
        EXPECT_TRUE(holds(found[i].message, expected[i].words)) << printed(report);
    }
}

struct FixtureCase {
    std::string fixture;
    std::vector<Expected> faults;
    int exitStatus = 0;
    std::string summary;
};

void PrintTo(const FixtureCase& pair, std::ostream* out) {
    *out << pair.fixture;
}

class FixturePair : public testing::TestWithParam<FixtureCase> {};

TEST_P(FixturePair, ReportsEachFaultAtItsFileAndLine) {
    const FixtureCase& pair = GetParam();
    const CheckReport report = check::checkQuiz(fixture(pair.fixture));
    expectFaults(report, pair.faults);
    EXPECT_EQ(report.exitStatus(), pair.exitStatus);
    EXPECT_EQ(check::summaryLine(report), pair.summary);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, FixturePair,
    testing::Values(
        FixtureCase{"clean", {}, 0, "3 questions, 3 answers (counts match); no problems found"},
        // The same quiz saved as UTF-16 LE with a byte-order mark and CR LF.
        FixtureCase{"utf-16", {}, 0, "3 questions, 3 answers (counts match); no problems found"},
        FixtureCase{"no-reference",
                    {{"answers.txt", 2, "answer has no reference in parentheses"}},
                    3,
                    "3 questions, 3 answers (counts match); 1 warning found"},
        FixtureCase{"bracket-first",
                    {{"answers.txt", 3, "begins with \"(\""}},
                    3,
                    "3 questions, 3 answers (counts match); 1 warning found"},
        FixtureCase{"two-brackets",
                    {{"answers.txt", 1,
                      "holds 2 \"(\" and is cut at the first: the window shows \"Louis XIV\" as "
                      "the answer and \"(the Sun King) (French monarchy)\" as the reference"}},
                    3,
                    "2 questions, 2 answers (counts match); 1 warning found"},
        FixtureCase{"no-blank",
                    {{"answers.txt", 1, "the \"a\" before it is dropped"}},
                    1,
                    "3 questions, 3 answers (counts match); 1 error found"},
        // The dropped character is a whole character, in UTF-8, not a byte.
        FixtureCase{"windows-1252",
                    {{"answers.txt", 2, "the \"\xC3\xA9\" before it is dropped"}},
                    1,
                    "2 questions, 2 answers (counts match); 1 error found"},
        FixtureCase{"unquoted-comma",
                    {{"questions.txt", 2,
                      "line holds 2 entries, \"Who wrote Hamlet\" and \"and in which "
                      "century?\": a comma outside quotes ends an entry; quote the whole "
                      "entry: \"Who wrote Hamlet, and in which century?\""},
                     {"questions.txt", 2,
                      "5 questions, 4 answers, out of step from entry 3: questions.txt line 2 "
                      "holds more than one entry"}},
                    1,
                    "5 questions, 4 answers (counts differ); 2 errors found"},
        // Each file's split line is named, also when the other file has the same.
        FixtureCase{"same-comma",
                    {{"questions.txt", 1, "line holds 2 entries"},
                     {"answers.txt", 1, "line holds 2 entries"}},
                    1,
                    "3 questions, 3 answers (counts match); 2 errors found"},
        // Every split line in one run, the halves' missing references folded
        // into them, and a count line that names both files.
        FixtureCase{"french",
                    {{"questions.txt", 5,
                      "quote the whole entry, with \xE2\x80\x9C \xE2\x80\x9D for the quotes inside "
                      "it: \"Say \xE2\x80\x9Cgood morning, friend\xE2\x80\x9D in French\""},
                     {"questions.txt", 11, "line holds 2 entries"},
                     {"questions.txt", 15, "line holds 2 entries"},
                     {"answers.txt", 1, "line holds 2 entries, \"chien\" and \"le chien"},
                     {"answers.txt", 5, "line holds 2 entries"},
                     {"answers.txt", 11, "line holds 2 entries"},
                     {"answers.txt", 15, "line holds 2 entries"},
                     {"answers.txt", 1,
                      "18 questions, 19 answers, out of step from entry 2: questions.txt lines "
                      "5, 11 and 15 hold more than one entry and answers.txt lines 1, 5, 11 "
                      "and 15 hold more than one entry"}},
                    1,
                    "18 questions, 19 answers (counts differ); 8 errors found"},
        // What a quote cuts off comes before the split it causes.
        FixtureCase{"after-quote",
                    {{"questions.txt", 1,
                      "text after the closing quote is dropped, so the window shows only "
                      "\"Christmas\" and not: in French?"},
                     {"questions.txt", 2,
                      "a \" inside a quoted entry ends it (a quoted entry cannot hold a \"), so "
                      "the window shows only \"Who wrote \" and not: \"Les Mis\xC3\xA9rables\"\"; "
                      "write it as \"Who wrote \xE2\x80\x9CLes Mis\xC3\xA9rables\xE2\x80\x9D, the "
                      "novel?\""},
                     {"questions.txt", 2, "line holds 2 entries"},
                     {"questions.txt", 2, "4 questions, 3 answers, out of step from entry 3"}},
                    1,
                    "4 questions, 3 answers (counts differ); 4 errors found"},
        FixtureCase{"blank-line",
                    {{"answers.txt", 2, "entry 2 is empty (a blank line?)"},
                     {"answers.txt", 2, "3 questions, 4 answers: answers.txt line 2 is empty"}},
                    1,
                    "3 questions, 4 answers (counts differ); 1 error and 1 warning found"},
        FixtureCase{"blank-last-line",
                    {{"questions.txt", 3, "entry 3 is empty (a blank line?)"},
                     {"answers.txt", 3, "entry 3 is empty (a blank line?)"}},
                    3,
                    "3 questions, 3 answers (counts match); 2 warnings found"},
        FixtureCase{"open-quote",
                    {{"questions.txt", 2,
                      "the quote that opens this entry is never closed, so lines 2 to 4 show as "
                      "one entry"},
                     {"questions.txt", 2,
                      "2 questions, 4 answers: questions.txt line 2 begins an entry over several "
                      "lines"}},
                    1,
                    "2 questions, 4 answers (counts differ); 2 errors found"},
        FixtureCase{"missing-answer",
                    {{"questions.txt", 3, "questions from entry 3 on have no answer"}},
                    1,
                    "3 questions, 2 answers (counts differ); 1 error found"},
        FixtureCase{"missing-answers",
                    {{"answers.txt", 0, "could not be read: No such file or directory"}},
                    2,
                    "3 questions, answers not read; no problems found, 1 file could not be "
                    "read"}),
    [](const testing::TestParamInfo<FixtureCase>& info) {
        std::string name = info.param.fixture;
        std::ranges::replace(name, '-', '_');
        return name;
    });

TEST(CheckQuiz, NotesTheEncodingAndEntryCountOfEachFile) {
    for (const auto& [name, words] : {std::pair{"clean", "read as UTF-8, 3 entries"},
                                      std::pair{"windows-1252", "read as Windows-1252, 2 entries"},
                                      std::pair{"utf-16", "read as UTF-16 LE, 3 entries"}}) {
        const CheckReport report = check::checkQuiz(fixture(name));
        const std::vector<Diagnostic> notes = withSeverity(report, Severity::Note);
        ASSERT_EQ(notes.size(), 2U) << printed(report);
        EXPECT_EQ(fileName(notes[0]), "questions.txt");
        EXPECT_EQ(fileName(notes[1]), "answers.txt");
        for (const Diagnostic& note : notes) {
            EXPECT_EQ(note.message, words);
        }
    }
}

TEST(CheckQuiz, NamesFilesWithTheDirectoryAsGiven) {
    const CheckReport report = check::checkQuiz(fixture("no-reference"));
    EXPECT_EQ(faults(report).at(0).file, (fixture("no-reference") / "answers.txt").string());
}

// The program takes up to DeckCapacity entries; one more and it will not load.
TEST(CheckQuiz, FlagsTheLineWhereTheEntryPastCapacityBegins) {
    const QuizDirectory dir;
    // A two-line first question puts entry 1501 of the questions on line 1502.
    dir.write("questions.txt", "\"Two\nlines\"\n" + numberedLines(quiz::DeckCapacity, "Question "));
    dir.write("answers.txt", numberedLines(quiz::DeckCapacity + 1, "Answer (ref) "));
    const CheckReport report = check::checkQuiz(dir.path());
    expectFaults(report, {{"questions.txt", 1502, "more than 1500 entries (entry 1501"},
                          {"answers.txt", 1501, "more than 1500 entries (entry 1501"}});
    EXPECT_EQ(report.questionCount, 1501);
    EXPECT_EQ(report.exitStatus(), 1);
}

TEST(CheckQuiz, TakesAFullDeck) {
    const QuizDirectory dir;
    dir.write("questions.txt", numberedLines(quiz::DeckCapacity, "Question "));
    dir.write("answers.txt", numberedLines(quiz::DeckCapacity, "Answer (ref) "));
    const CheckReport report = check::checkQuiz(dir.path());
    expectFaults(report, {});
    EXPECT_EQ(report.exitStatus(), 0);
}

TEST(CheckQuiz, ReportsEveryUnreadableFileWithTheCoresMessage) {
    const QuizDirectory dir;
    std::filesystem::create_directory(dir.path() / "questions.txt");
    const CheckReport report = check::checkQuiz(dir.path());
    const std::vector<Diagnostic> fatal = withSeverity(report, Severity::Fatal);
    ASSERT_EQ(fatal.size(), 2U) << printed(report);
    EXPECT_TRUE(holds(fatal[0].message,
                      "questions.txt\" could not be read: not a regular file: a directory"));
    EXPECT_TRUE(holds(fatal[1].message, "answers.txt\" could not be read"));
    EXPECT_EQ(report.exitStatus(), 2);
}

struct PairCase {
    std::string name;
    std::string questions;
    std::string answers;
    std::vector<Expected> faults;
};

void PrintTo(const PairCase& pair, std::ostream* out) {
    *out << pair.name;
}

class QuizPair : public testing::TestWithParam<PairCase> {};

TEST_P(QuizPair, NamesEveryLineOutOfPlace) {
    const PairCase& pair = GetParam();
    const QuizDirectory dir;
    dir.write("questions.txt", pair.questions);
    dir.write("answers.txt", pair.answers);
    expectFaults(check::checkQuiz(dir.path()), pair.faults);
}

INSTANTIATE_TEST_SUITE_P(
    Misalignment, QuizPair,
    testing::Values(
        // Entries that line up stay quiet, however they are laid out.
        PairCase{"MultiLineEntriesInStep", "\"Q1\nmore\"\nQ2\n", "A1 (r)\nA2 (r)\n", {}},
        // Of a fault in each file, the one earlier in the deck is named.
        // Each file's fault is named, and the count line names both.
        PairCase{"FaultsInBothFiles",
                 "Q1\nQ2\nQ3, too\n",
                 "A1 (r)\n\nA2 (r)\nA3 (r)\nA4 (r)\n",
                 {{"questions.txt", 3, "line holds 2 entries"},
                  {"answers.txt", 2, "entry 2 is empty"},
                  {"answers.txt", 2,
                   "4 questions, 5 answers, out of step from entry 4: questions.txt line 3 holds "
                   "more than one entry and answers.txt line 2 is empty"}}},
        PairCase{"EmptyEntryBeforeCommaIsTheComma",
                 "Q1\n,Q2\nQ3\n",
                 "A1 (r)\nA2 (r)\nA3 (r)\n",
                 {{"questions.txt", 2, "line holds 2 entries, \"\" and \"Q2\""},
                  {"questions.txt", 2, "4 questions, 3 answers, out of step from entry 3"}}},
        PairCase{"CurlyQuotesAreText",
                 "\xE2\x80\x9C"
                 "Capitals of France, Spain?\xE2\x80\x9D\n",
                 "\"Paris, Madrid (Geography)\"\n",
                 {{"questions.txt", 1, "curly quotes are ordinary text"},
                  {"questions.txt", 1, "2 questions, 1 answer"}}},
        // What the quiz shows, but perhaps not as meant: a line with bytes
        // that are not UTF-8, an entry longer than a box shows.
        PairCase{
            "ReplacedBytesAndLongEntry",
            "\xEF\xBB\xBFQ1\nQ\xFF"
            "2\xFF?\nQ3\n",
            "A1 (r)\n" + std::string(quiz::DisplayLimit + 1, 'x') + " (r)\nA3 (r)\n",
            {{"questions.txt", 2, "not valid UTF-8: 2 characters show as \"\xEF\xBF\xBD\""},
             {"answers.txt", 2, "entry 2 holds 8197 characters; the window shows its first 8191"}}},
        PairCase{"SurplusAnswers",
                 "Q1\n",
                 "A1 (r)\nA2 (r)\n",
                 {{"answers.txt", 2,
                   "answers from entry 2 on have no question (1 question, 2 answers)"}}}),
    [](const testing::TestParamInfo<PairCase>& info) { return info.param.name; });

TEST(FormatDiagnostic, WritesFileLineAndMessage) {
    EXPECT_EQ(check::formatDiagnostic({"quiz/answers.txt", 12, Severity::Error, "bad"}),
              "quiz/answers.txt:12: error: bad");
    EXPECT_EQ(check::formatDiagnostic({"answers.txt", 0, Severity::Error, "bad"}),
              "answers.txt: error: bad");
    EXPECT_EQ(check::formatDiagnostic({"questions.txt", 0, Severity::Note, "read"}),
              "questions.txt: note: read");
    EXPECT_EQ(check::formatDiagnostic({"answers.txt", 3, Severity::Warning, "odd"}),
              "answers.txt:3: warning: odd");
}

} // namespace
