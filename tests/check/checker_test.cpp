#include "quizfiles.h"

#include "check/checker.h"
#include "check/checkreport.h"
#include "check/checksheet.h"
#include "quiz/displaytext.h"
#include "quiz/quizdeck.h"
#include "quiz/quizfile.h"
#include "quiz/quizstate.h"
#include "quiz/text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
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
    std::copy_if(report.diagnostics.begin(), report.diagnostics.end(), std::back_inserter(found),
                 [&](const Diagnostic& d) { return d.severity == severity; });
    return found;
}

// Every finding but the notes, as the command line prints it, each file
// named without its folder: the exact words a teacher reads.
std::vector<std::string> printedFaults(const CheckReport& report) {
    std::vector<std::string> lines;
    for (Diagnostic diagnostic : report.diagnostics) {
        if (diagnostic.severity != Severity::Note) {
            diagnostic.file = fileName(diagnostic);
            lines.push_back(check::formatDiagnostic(diagnostic));
        }
    }
    return lines;
}

std::string printed(const CheckReport& report) {
    return check::reportText(report, check::ReportStyle::CommandLine);
}

struct FixtureCase {
    std::string fixture;
    std::vector<std::string> faults;
    int exitStatus = 0;
    std::string summary;
};

void PrintTo(const FixtureCase& pair, std::ostream* out) {
    *out << pair.fixture;
}

class FixturePair : public testing::TestWithParam<FixtureCase> {};

TEST_P(FixturePair, NamesEachFaultWithWhatShowsAndTheFix) {
    const FixtureCase& pair = GetParam();
    const CheckReport report = check::checkQuiz(fixture(pair.fixture));
    EXPECT_EQ(printedFaults(report), pair.faults) << printed(report);
    EXPECT_EQ(report.exitStatus(), pair.exitStatus);
    EXPECT_EQ(check::summaryLine(report), pair.summary);
}

// The choices where no line shows a line as typed: it holds a comma and a
// straight quote.
const std::string Choices =
    "no line shows it as typed: an entry that holds a comma must be in double quotes, and one "
    "in double quotes cannot hold a straight \" too; write its straight quotes as curly ones "
    "(\u201C \u201D), as ";
const std::string OrTable =
    ", or leave out the comma, or keep the quiz as a table (a .csv file holds any text)";

const std::string SaveAsText = "open it in the program it was written in and save it as plain "
                               "text (\"Plain Text\" or \"Text Document\", UTF-8) under the same "
                               "name";
const std::string SaveAsTable = "this is a table: save it as .csv (quiz.csv, say) and open that; a "
                                "table is a quiz of its own, a row a question with its answer";

const std::string BrokenQuestion =
    "questions.txt:2: error: question 2 is broken over lines 2 and 3: \"Which river flows "
    "through\" ends without the \"?\" the other questions end in, and line 3, \"the city of "
    "Lima?\", goes on with it; the window shows them as two questions; join these lines: Which "
    "river flows through the city of Lima?";

const std::string Pairs = "find that place in the list of pairs (Check Quiz in the window, or "
                          "pellucor-check --pairs), and add or delete a line there";

INSTANTIATE_TEST_SUITE_P(
    Fixtures, FixturePair,
    testing::Values(
        FixtureCase{"clean", {}, 0, "3 questions, 3 answers (counts match); no problems found"},
        // The same quiz saved as UTF-16 LE with a byte-order mark and CR LF.
        FixtureCase{"utf-16", {}, 0, "3 questions, 3 answers (counts match); no problems found"},
        FixtureCase{"no-reference",
                    {"answers.txt:2: warning: answer 2 has no reference in parentheses, so ANSWER "
                     "shows it all as the answer; add a blank and the reference in parentheses "
                     "after the answer words"},
                    3,
                    "3 questions, 3 answers (counts match); 1 warning found"},
        FixtureCase{"bracket-first",
                    {"answers.txt:3: warning: answer 3 begins with \"(\", so ANSWER shows no "
                     "answer words; write the answer words before the \"(\""},
                    3,
                    "3 questions, 3 answers (counts match); 1 warning found"},
        // A column where the line is long.
        FixtureCase{"two-brackets",
                    {"answers.txt:1:11: warning: ANSWER shows \"Louis XIV\" as the answer and "
                     "\"(the Sun King) (French monarchy)\" as the reference: it cuts the answer "
                     "at its first \"(\", and the answer words hold one; write brackets in the "
                     "answer words as [ ]: Louis XIV [the Sun King] (French monarchy)"},
                    3,
                    "2 questions, 2 answers (counts match); 1 warning found"},
        FixtureCase{"no-blank",
                    {"answers.txt:1: error: ANSWER shows \"Canberr\" as the answer: it drops the "
                     "character just before \"(\", here \"a\", not a blank; put a blank before "
                     "the \"(\": Canberra (Geography: world capitals)"},
                    1,
                    "3 questions, 3 answers (counts match); 1 error found"},
        // The dropped character is a whole character, in UTF-8, not a byte.
        FixtureCase{"windows-1252",
                    {"answers.txt:2:24: error: ANSWER shows \"Caramel for cr\u00E8me br\u00FBl\" "
                     "as the answer: it drops the character just before \"(\", here "
                     "\"\u00E9\", not a blank; put a blank before the \"(\": Caramel for "
                     "cr\u00E8me br\u00FBl\u00E9 (Cookery: desserts)"},
                    1,
                    "2 questions, 2 answers (counts match); 1 error found"},
        // A tab or a no-break space before "(" is the blank the cut drops.
        FixtureCase{"blanks-before-bracket",
                    {},
                    0,
                    "3 questions, 3 answers (counts match); no problems found"},
        // The answer words hold a "(": a rewrite that shows them, not a blank.
        FixtureCase{"bracket-in-answer",
                    {"answers.txt:1: error: ANSWER shows \"C\" as the answer and \"(OH)2 "
                     "(Chemistry: bases)\" as the reference: it cuts the answer at its first "
                     "\"(\", and the answer words hold one; write brackets in the answer words "
                     "as [ ]: Ca[OH]2 (Chemistry: bases)"},
                    1,
                    "2 questions, 2 answers (counts match); 1 error found"},
        // The split is the fault; the pairs after it are out of step, which
        // the summary says, not a second finding.
        FixtureCase{"unquoted-comma",
                    {"questions.txt:2: error: the line shows as 2 entries, \"Who wrote Hamlet\" "
                     "and \"and in which century?\": a comma outside quotes ends an entry; write "
                     "the line as \"Who wrote Hamlet, and in which century?\""},
                    1,
                    "5 questions, 4 answers (out of step from pair 3); 1 error found"},
        // A split line that makes the counts agree where the lines do not:
        // out of step, though no line says where.
        FixtureCase{"comma-and-extra-answer",
                    {"questions.txt:1: error: the line shows as 2 entries, \"Name two primes\" "
                     "and \"both odd?\": a comma outside quotes ends an entry; write the line as "
                     "\"Name two primes, both odd?\"",
                     "answers.txt: error: answers.txt has 3 lines and questions.txt 2, one entry "
                     "a line: a line is extra in answers.txt, or missing in questions.txt, and "
                     "from that place on every question gets the wrong answer; " +
                         Pairs},
                    1,
                    "3 questions, 3 answers (out of step); 2 errors found"},
        // Each file's split line is named, also when the other file has the same;
        // the answer rewritten keeps its first reference in the answer words.
        FixtureCase{"same-comma",
                    {"questions.txt:1: error: the line shows as 2 entries, \"Capitals of "
                     "France\" and \"Spain?\": a comma outside quotes ends an entry; write the "
                     "line as \"Capitals of France, Spain?\"",
                     "answers.txt:1: error: the line shows as 2 entries, \"Paris (Geography)\" "
                     "and \"Madrid (Geography)\": a comma outside quotes ends an entry; write the "
                     "line, with the brackets of its answer words as [ ], as \"Paris "
                     "[Geography], Madrid (Geography)\""},
                    1,
                    "3 questions, 3 answers (counts match); 2 errors found"},
        // As many questions as answers, yet out of step between the two splits.
        FixtureCase{"same-count-out-of-step",
                    {"questions.txt:2: error: the line shows as 2 entries, \"Name two primes\" "
                     "and \"both odd?\": a comma outside quotes ends an entry; write the line as "
                     "\"Name two primes, both odd?\"",
                     "answers.txt:4: error: the line shows as 2 entries, \"Eight\" and \"of "
                     "course (Arithmetic)\": a comma outside quotes ends an entry; write the line "
                     "as \"Eight, of course (Arithmetic)\""},
                    1,
                    "6 questions, 6 answers (out of step from pair 3); 2 errors found"},
        // Every split line in one run, the halves' missing references folded
        // into them; a line with a quote inside and a comma, which no line
        // shows as typed, with the choices.
        FixtureCase{
            "french",
            {"questions.txt:5: error: the line shows as 2 entries, \"Say \"good " // NOLINT
             "morning\" and \"friend\" in French\": a comma outside quotes ends an entry; " +
                 Choices + "\"Say \u201Cgood morning, friend\u201D in French\"" + OrTable,
             "questions.txt:11: error: the line shows as 2 entries, \"Say \"thank you\" "
             "and \"madam\" in French\": a comma outside quotes ends an entry; " +
                 Choices + "\"Say \u201Cthank you, madam\u201D in French\"" + OrTable,
             "questions.txt:15: error: the line shows as 2 entries, \"Say \"see you "
             "soon\" and \"everyone\" in French\": a comma outside quotes ends an entry; " +
                 Choices + "\"Say \u201Csee you soon, everyone\u201D in French\"" + OrTable,
             "answers.txt:1: error: the line shows as 2 entries, \"chien\" and \"le " // NOLINT
             "chien (French: animals)\": a comma outside quotes ends an entry; write the "
             "line as \"chien, le chien (French: animals)\"",
             "answers.txt:5: error: the line shows as 2 entries, \"bonjour\" and \"ami "
             "(French: greetings)\": a comma outside quotes ends an entry; write the line "
             "as \"bonjour, ami (French: greetings)\"",
             "answers.txt:11: error: the line shows as 2 entries, \"merci\" and \"madame "
             "(French: greetings)\": a comma outside quotes ends an entry; write the line "
             "as \"merci, madame (French: greetings)\"",
             "answers.txt:15:10: error: the line shows as 2 entries, \"\u00E0 "
             "bient\u00F4t\" and \"tout le monde (French: greetings)\": a comma outside "
             "quotes ends an entry; write the line as \"\u00E0 bient\u00F4t, tout le "
             "monde (French: greetings)\""},
            1,
            "18 questions, 19 answers (out of step from pair 2); 7 errors found"},
        // What a quote cuts off, and the split it causes, are one finding.
        FixtureCase{"after-quote",
                    {"questions.txt:1: error: the window shows only \"Christmas\": a quoted "
                     "entry ends at its closing quote, and what follows it is dropped: in "
                     "French?; no line shows it as typed: an entry that begins with a straight "
                     "\" is read as quoted, and ends at the next one; write its straight quotes "
                     "as curly ones (\u201C \u201D), as \u201C"
                     "Christmas\u201D in French?, or begin it with other words, or keep the quiz "
                     "as a table (a .csv file holds any text)",
                     "questions.txt:2:12: error: the line shows as 2 entries, \"Who wrote \" and "
                     "\"the novel?\"\": a \" inside a quoted entry ends it, and what follows it "
                     "is dropped: \"Les Mis\u00E9rables\"\"; " +
                         Choices + "\"Who wrote \u201CLes Mis\u00E9rables\u201D, the novel?\"" +
                         OrTable},
                    1,
                    "4 questions, 3 answers (out of step from pair 3); 2 errors found"},
        // A line that holds a comma and a straight quote, as code, a Hebrew
        // abbreviation or a quoted line of a poem do: no line shows it as
        // typed, and no rewrite is given that changes a character; the
        // choices instead. A quote after a comma that takes in the next
        // line is blamed where it opens, and the line it took in is read on.
        FixtureCase{
            "comma-and-quote",
            {"questions.txt:1: error: the \" that opens question 3 is closed only by the "
             "first \" of line 2, so lines 1 to 2 show as that one question: \")) "
             "show?\u21B5What does \u05E6\u05D4\"; " +
                 Choices + "\"What does print(\u201Ca,b\u201D.split(\u201C,\u201D)) show?\"" +
                 OrTable,
             "questions.txt:2: error: once the quote on line 1 is mended, the line shows "
             "as 2 entries, \"What does \u05E6\u05D4\"\u05DC stand for\" and \"in "
             "full?\": a comma outside quotes ends an entry; no line shows it as typed: "
             "an entry that holds a comma must be in double quotes, and one in double "
             "quotes cannot hold a straight \" too; write the \" as the gershayim "
             "(\u05F4, U+05F4)" +
                 OrTable,
             "questions.txt:3: error: the line shows as 2 entries, \"\u201C\u5E8A\u524D"
             "\u660E\u6708\u5149\u201D\u7684\u4E0B\u4E00\u53E5\u662F\u4EC0\u4E48\uFF0C"
             "\"\u7591\u662F\u5730\u4E0A\u971C\"\uFF0C\u8FD8\u662F\"\u4E3E\u5934\u671B"
             "\u660E\u6708\"\" and \"\u54EA\u4E00\u53E5?\": a comma outside quotes ends "
             "an entry; curly quotes are text, and only straight ones (\") keep a comma "
             "in; " +
                 Choices +
                 "\"\u201C\u5E8A\u524D\u660E\u6708\u5149\u201D\u7684\u4E0B\u4E00\u53E5"
                 "\u662F\u4EC0\u4E48\uFF0C\u201C\u7591\u662F\u5730\u4E0A\u971C\u201D"
                 "\uFF0C\u8FD8\u662F\u201C\u4E3E\u5934\u671B\u660E\u6708\u201D, "
                 "\u54EA\u4E00\u53E5?\"" +
                 OrTable,
             "answers.txt:1: error: the line shows as 2 entries, \"[\"a\"\" and \"b\": a "
             "quoted entry ends at its closing quote, and what follows it is dropped: ] "
             "(Python: strings); " +
                 Choices + "\"[\u201Ca\u201D, \u201Cb\u201D] (Python: strings)\"" + OrTable},
            1,
            "6 questions, 4 answers (out of step from pair 3); 4 errors found"},
        // Quotes that held a comma are not kept to show, and the reference
        // the quote cut off is not a second fault.
        FixtureCase{"quoted-answer-words",
                    {"answers.txt:1:23: error: the window shows only \"Carbon dioxide, water\": "
                     "a quoted entry ends at its closing quote, and what follows it is dropped: "
                     "(Chemistry: combustion); write the line as \"Carbon dioxide, water "
                     "(Chemistry: combustion)\""},
                    1,
                    "2 questions, 2 answers (counts match); 1 error found"},
        FixtureCase{"open-quote",
                    {"questions.txt:2: error: the \" that opens question 2 is never closed, so "
                     "lines 2 to 4 show as that one question: \"How many sides does a hexagon "
                     "have?\u21B5Which planet is known a\u2026\"; write the line as How many "
                     "sides does a hexagon have?"},
                    1,
                    "2 questions, 4 answers (out of step from pair 3); 1 error found"},
        // The lone quote is blamed, on one line of output, and never closed by a
        // second quote that would make an empty question.
        FixtureCase{"lone-quote",
                    {"questions.txt:2: error: a lone \" opens question 2, and it is closed only "
                     "by the first \" of line 4, so lines 2 to 4 show as that one question: "
                     "\"\u21B5Which river flows through Lima?\u21B5\"; delete the line"},
                    1,
                    "4 questions, 4 answers (out of step from pair 2); 1 error found"},
        // A fault in the lines an unclosed quote takes in is named in the same run.
        FixtureCase{"runaway-comma",
                    {"questions.txt:2: error: the \" that opens question 2 is never closed, so "
                     "lines 2 to 5 show as that one question: \"Which river flows through "
                     "Lima?\u21B5What is the highest mountai\u2026\"; write the line as Which "
                     "river flows through Lima?",
                     "questions.txt:4: error: once the quote on line 2 is mended, the line shows "
                     "as 2 entries, \"Which is higher\" and \"Huascar\u00E1n or Misti?\": a "
                     "comma outside quotes ends an entry; write the line as \"Which is higher, "
                     "Huascar\u00E1n or Misti?\""},
                    1,
                    "2 questions, 5 answers (out of step from pair 3); 2 errors found"},
        // A blank line is an entry in its place: it puts nothing out of step.
        FixtureCase{"blank-line",
                    {"answers.txt:2: warning: answer 2 is empty (a blank line?), so question 2 "
                     "gets no answer; write the answer on that line",
                     "answers.txt: error: answers.txt has 4 lines and questions.txt 3, one "
                     "entry a line: a line is extra in answers.txt, or missing in questions.txt, "
                     "and from that place on every question gets the wrong answer; " +
                         Pairs},
                    1,
                    "3 questions, 4 answers (counts differ); 1 error and 1 warning found"},
        FixtureCase{"blank-last-line",
                    {"questions.txt:3: warning: question 3 is empty (a blank line?), so the "
                     "window shows an empty question there; delete the blank line at the end of "
                     "the file",
                     "answers.txt:3: warning: answer 3 is empty (a blank line?), so question 3 "
                     "gets no answer; delete the blank line at the end of the file"},
                    3,
                    "3 questions, 3 answers (counts match); 2 warnings found"},
        // Blank lines past the last question are never shown: every pair is right.
        FixtureCase{"blank-lines-after",
                    {"answers.txt:4: warning: answers 4 to 5 (blank lines) come after the last "
                     "question, and the window never shows them; delete the blank lines"},
                    3,
                    "3 questions, 5 answers (pairs in step); 1 warning found"},
        // One answer too many: the last is not to blame, and the pairs show where.
        FixtureCase{"deleted-question",
                    {"answers.txt: error: answers.txt has 13 lines and questions.txt 12, one "
                     "entry a line: a line is extra in answers.txt, or missing in questions.txt, "
                     "and from that place on every question gets the wrong answer; " +
                     Pairs},
                    1,
                    "12 questions, 13 answers (counts differ); 1 error found"},
        FixtureCase{"missing-answer",
                    {"answers.txt: error: questions.txt has 3 lines and answers.txt 2, one "
                     "entry a line: a line is extra in questions.txt, or missing in answers.txt, "
                     "and from that place on every question gets the wrong answer, the last ones "
                     "none; " +
                     Pairs},
                    1,
                    "3 questions, 2 answers (counts differ); 1 error found"},
        // The answers file holds seven accented letters and a euro sign
        // pasted from a Windows-1252 file: UTF-8, with one "�" named.
        FixtureCase{"stray-byte",
                    {"answers.txt:3:3: warning: \"\uFFFD\" shows at column 3: the byte there is "
                     "not UTF-8; type that character again, and save the file as UTF-8"},
                    3,
                    "4 questions, 4 answers (counts match); 1 warning found"},
        // As likely Windows-1252 as not, and read so: the UTF-8 line is named,
        // and written with its one Windows-1252 letter kept.
        FixtureCase{"garbled",
                    {"answers.txt:1:3: warning: shows as \"Cr\u00C3\u00A8me brul\u00E9e "
                     "(Cookery)\": the file is read as Windows-1252, but this line is written in "
                     "UTF-8; save the file as UTF-8, with the line written as Cr\u00E8me "
                     "brul\u00E9e (Cookery)"},
                    3,
                    "2 questions, 2 answers (counts match); 1 warning found"},
        // A cause in a file as a whole is named once, with what to do, in
        // place of the line findings it leads to: a word processor's file
        // saved as .txt (rich text; a .docx, which is a zip)...
        FixtureCase{"rich-text",
                    {"questions.txt: error: questions.txt is not plain text but rich text (RTF), "
                     "as WordPad and word processors save it: the window shows its codes, not "
                     "its text, as questions; " +
                     SaveAsText},
                    1,
                    "5 questions, 3 answers (counts differ); 1 error found"},
        FixtureCase{"word-document",
                    {"answers.txt: error: answers.txt is not plain text but a word processor's "
                     "document (.docx or .odt, a zip of files): the window shows its codes, not "
                     "its text, as answers; " +
                     SaveAsText},
                    1,
                    "2 questions, 4 answers (counts differ); 1 error found"},
        // ...a spreadsheet's table, header row and all, in both files...
        FixtureCase{"table-in-two-files",
                    {"questions.txt: error: questions.txt holds a spreadsheet's table, not one "
                     "question a line: its lines are rows of cells separated by semicolons, under "
                     "a header row, and the window shows each row whole as one question; " +
                         SaveAsTable,
                     "answers.txt: error: answers.txt holds a spreadsheet's table, not one answer "
                     "a line: its lines are rows of cells separated by semicolons, under a header "
                     "row, and the window shows each row whole as one answer; " +
                         SaveAsTable},
                    1,
                    "8 questions, 8 answers (counts match); 2 errors found"},
        // ...the two files swapped...
        FixtureCase{"swapped",
                    {"answers.txt: error: the two files look swapped: the lines of questions.txt "
                     "end in a reference in parentheses, as answers do, and those of answers.txt "
                     "in \"?\", as questions do, so the window asks each answer and answers it "
                     "with its question; swap the files' names: rename questions.txt to "
                     "answers.txt and answers.txt to questions.txt"},
                    1,
                    "5 questions, 5 answers (counts match); 1 error found"},
        // ...a file named as Windows shows it when it hides the last .txt...
        FixtureCase{"near-name",
                    {"answers.txt: error: The quiz file \"" +
                     quiz::pathText(fixture("near-name") / "answers.txt") +
                     "\" could not be read: No such file or directory; did you mean "
                     "\"answers.txt.txt\"? Rename it answers.txt (Windows hides the last .txt of "
                     "a name, so answers.txt.txt shows there as answers.txt)"},
                    2,
                    "2 questions; answers.txt could not be read"},
        // ...and names that differ only in case, from a zip made on Windows,
        // are read as Windows reads them.
        FixtureCase{
            "case-names", {}, 0, "2 questions, 2 answers (counts match); no problems found"},
        // A line broken in two is named where the evidence is plain, and
        // joined: a question without the "?" the others end in, a next line
        // that goes on with it; a reference alone on the line after its
        // answer. Also where the counts match, one of each broken...
        FixtureCase{"broken-lines",
                    {BrokenQuestion,
                     "answers.txt:3: error: answer 3 is broken over lines 3 and 4: its reference, "
                     "\"(Geography: mountains)\", stands alone on line 4; the window shows them "
                     "as two answers; join these lines: Huascar\u00E1n (Geography: mountains)"},
                    1,
                    "5 questions, 5 answers (out of step from pair 3); 2 errors found"},
        // ...and where it makes one question more than there are answers.
        FixtureCase{"broken-question",
                    {BrokenQuestion},
                    1,
                    "5 questions, 4 answers (out of step from pair 3); 1 error found"},
        FixtureCase{"missing-answers",
                    {"answers.txt: error: The quiz file \"" +
                     quiz::pathText(fixture("missing-answers") / "answers.txt") +
                     "\" could not be read: No such file or directory."},
                    2,
                    "3 questions; answers.txt could not be read"},
        FixtureCase{"no-quiz",
                    {"questions.txt: error: The quiz file \"" +
                         quiz::pathText(fixture("no-quiz") / "questions.txt") +
                         "\" could not be read: No such file or directory.",
                     "answers.txt: error: The quiz file \"" +
                         quiz::pathText(fixture("no-quiz") / "answers.txt") +
                         "\" could not be read: No such file or directory."},
                    2,
                    "questions.txt and answers.txt could not be read"}),
    [](const testing::TestParamInfo<FixtureCase>& info) {
        std::string name = info.param.fixture;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(CheckQuiz, NotesTheEncodingAndEntryCountOfEachFile) {
    for (const auto& [name, words] : {std::pair{"clean", "read as UTF-8, 3 "},
                                      std::pair{"windows-1252", "read as Windows-1252, 2 "},
                                      std::pair{"utf-16", "read as UTF-16 LE, 3 "}}) {
        const CheckReport report = check::checkQuiz(fixture(name));
        const std::vector<Diagnostic> notes = withSeverity(report, Severity::Note);
        ASSERT_EQ(notes.size(), 2U) << printed(report);
        EXPECT_EQ(fileName(notes[0]), "questions.txt");
        EXPECT_EQ(fileName(notes[1]), "answers.txt");
        EXPECT_EQ(notes[0].message, words + std::string("questions"));
        EXPECT_EQ(notes[1].message, words + std::string("answers"));
    }
}

TEST(CheckQuiz, NamesFilesWithTheDirectoryAsGiven) {
    const CheckReport report = check::checkQuiz(fixture("no-reference"));
    EXPECT_EQ(withSeverity(report, Severity::Warning).at(0).file,
              quiz::utf8Path(fixture("no-reference") / "answers.txt"));
}

// The program takes up to DeckCapacity entries; one more and it will not load.
TEST(CheckQuiz, FlagsTheLineWhereTheEntryPastCapacityBegins) {
    const QuizDirectory dir;
    // A two-line first question puts entry 1501 of the questions on line 1502.
    dir.write("questions.txt", "\"Two\nlines\"\n" + numberedLines(quiz::DeckCapacity, "Question "));
    dir.write("answers.txt", numberedLines(quiz::DeckCapacity + 1, "Answer (ref) "));
    const CheckReport report = check::checkQuiz(dir.path());
    const std::vector<Diagnostic> errors = withSeverity(report, Severity::Error);
    ASSERT_EQ(errors.size(), 2U) << printed(report);
    EXPECT_EQ(errors[0].line, 1502);
    EXPECT_EQ(errors[1].line, 1501);
    EXPECT_EQ(errors[1].message, "1501 answers, more than the 1500 a quiz may hold (answer 1501 "
                                 "begins here), so the quiz will not open");
    EXPECT_EQ(errors[1].fix, "split the quiz into two folders");
    EXPECT_EQ(check::summaryLine(report),
              "1501 questions, 1501 answers (counts match); more than 1500 questions and answers, "
              "so the quiz will not open; 2 errors found");
    EXPECT_EQ(report.exitStatus(), 1);
}

// Quotes that run away one after the other are each read on as mended, up to
// a limit; the line the last one takes in is named once that one is mended,
// not as it reads now, half inside the quote.
TEST(CheckQuiz, NamesNoLineThatAQuoteNotReadOnTakesIn) {
    const QuizDirectory dir;
    std::string questions;
    for (int line = 1; line <= 17; ++line) {
        questions += "\"Veni, vidi, vici\n";
    }
    dir.write("questions.txt", questions + "\"Alea, iacta, est\n");
    dir.write("answers.txt", numberedLines(18, "Caesar (Latin) "));
    const std::vector<Diagnostic> errors =
        withSeverity(check::checkQuiz(dir.path()), Severity::Error);
    ASSERT_EQ(errors.size(), 17U);
    EXPECT_EQ(errors.back().line, 17);
}

TEST(CheckQuiz, TakesAFullDeck) {
    const QuizDirectory dir;
    dir.write("questions.txt", numberedLines(quiz::DeckCapacity, "Question "));
    dir.write("answers.txt", numberedLines(quiz::DeckCapacity, "Answer (ref) "));
    EXPECT_EQ(check::checkQuiz(dir.path()).exitStatus(), 0);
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

#if !defined(_WIN32) // Windows keeps no blank at the end of a name
// A name with a blank at its end is named with it, where the quiz file is missing.
TEST(CheckQuiz, NamesAFileWhoseNameIsNearTheMissingOnes) {
    const QuizDirectory dir;
    dir.write("questions.txt", "Q1\n");
    dir.write("Answers.txt ", "A1 (r)\n");
    const std::vector<Diagnostic> fatal =
        withSeverity(check::checkQuiz(dir.path()), Severity::Fatal);
    ASSERT_EQ(fatal.size(), 1U);
    EXPECT_EQ(fatal[0].fix, "did you mean \"Answers.txt \"? Rename it answers.txt");
}
#endif

struct PairCase {
    std::string name;
    std::string questions;
    std::string answers;
    std::vector<std::string> faults;
};

void PrintTo(const PairCase& pair, std::ostream* out) {
    *out << pair.name;
}

class QuizPair : public testing::TestWithParam<PairCase> {};

TEST_P(QuizPair, NamesEveryLineThatWillNotShowAsWritten) {
    const PairCase& pair = GetParam();
    const QuizDirectory dir;
    dir.write("questions.txt", pair.questions);
    dir.write("answers.txt", pair.answers);
    const CheckReport report = check::checkQuiz(dir.path());
    EXPECT_EQ(printedFaults(report), pair.faults) << printed(report);
}

INSTANTIATE_TEST_SUITE_P(
    Misalignment, QuizPair,
    testing::Values(
        // Entries that line up stay quiet, however they are laid out.
        PairCase{"MultiLineEntriesInStep", "\"Q1\nmore\"\nQ2\n", "A1 (r)\nA2 (r)\n", {}},
        PairCase{"EmptyEntryBeforeCommaIsTheComma",
                 "Q1\n,Q2\nQ3\n",
                 "A1 (r)\nA2 (r)\nA3 (r)\n",
                 {"questions.txt:2: error: the line shows as 2 entries, \"\" and \"Q2\": a comma "
                  "outside quotes ends an entry; write the line as Q2"}},
        // A control character is shown by name, never sent to the terminal.
        PairCase{"ControlCharactersNamed",
                 "Q1\x1B[2J, or not?\n",
                 "A1 (r)\n",
                 {"questions.txt:1: error: the line shows as 2 entries, \"Q1\u27E8"
                  "ESC\u27E9[2J\" and \"or not?\": a comma outside quotes ends an entry; write "
                  "the line as \"Q1\u27E8"
                  "ESC\u27E9[2J, or not?\""}},
        // Causes in a file as a whole, once each: a web page saved as
        // text, a table of tab-separated cells with no header row.
        PairCase{"WebPageSavedAsText",
                 "\xEF\xBB\xBF<!DOCTYPE html>\n<html><body>\n<p>Q1?</p>\n</body></html>\n",
                 "A1 (r)\n",
                 {"questions.txt: error: questions.txt is not plain text but a web page (HTML): "
                  "the window shows its codes, not its text, as questions; " +
                  SaveAsText}},
        PairCase{"TabSeparatedTable",
                 "Q1?\tA1\nQ2?\tA2\nQ3?\tA3\n",
                 "A1 (r)\nA2 (r)\nA3 (r)\n",
                 {"questions.txt: error: questions.txt holds a spreadsheet's table, not one "
                  "question a line: its lines are rows of cells separated by tabs, and the window "
                  "shows each row whole as one question; " +
                  SaveAsTable}},
        PairCase{"SemicolonTableWithQuestionsOverLines",
                 "\"Longest\nriver?\";Nile;Rivers\n\"Highest\nmountain?\";Everest;Peaks\n",
                 "A1 (r)\nA2 (r)\nA3 (r)\nA4 (r)\n",
                 {"questions.txt: error: questions.txt holds a spreadsheet's table, not one "
                  "question a line: its lines are rows of cells separated by semicolons, and the "
                  "window shows each row whole as one question; " +
                  SaveAsTable}},
        // A reference alone on a line is no broken line where joining it
        // would put the files out of step: each line is named as written.
        PairCase{"ReferenceAloneWhereNoLineIsMissing",
                 "Q1?\nQ2?\nQ3?\n",
                 "One (r)\nNo reference at all\n(Only a reference)\n",
                 {"answers.txt:2: warning: answer 2 has no reference in parentheses, so ANSWER "
                  "shows it all as the answer; add a blank and the reference in parentheses after "
                  "the answer words",
                  "answers.txt:3: warning: answer 3 begins with \"(\", so ANSWER shows no answer "
                  "words; write the answer words before the \"(\""}},
        // Semicolons in questions, as code holds them, make no table.
        PairCase{"SemicolonsInQuestionsAreNoTable",
                 "After x = 1; y = x; what is y?\nAfter s = 'a'; s += 'b'; what is s?\n",
                 "1 (Python)\nab (Python)\n",
                 {}},
        // Blank lines at the end past what a quiz may hold: delete them.
        PairCase{"BlankLinesPastCapacity",
                 "Q1\n" + std::string(1600, '\n'),
                 "A1 (r)\n",
                 {"questions.txt:2: warning: questions 2 to 1601 are empty (blank lines at the end "
                  "of the file), so the window shows an empty question for each; delete the blank "
                  "lines at the end of the file",
                  "questions.txt:1501: error: 1601 questions, more than the 1500 a quiz may hold "
                  "(question 1501 begins here), so the quiz will not open: the file is written as "
                  "1 question, and blank lines at its end make the rest; delete the blank lines at "
                  "the end of the file"}},
        PairCase{"CurlyQuotesAreText",
                 "\u201C"
                 "Capitals of France, Spain?\u201D\n",
                 "Paris and Madrid (Geography)\n",
                 {"questions.txt:1: error: the line shows as 2 entries, \"\u201C"
                  "Capitals of "
                  "France\" and \"Spain?\u201D\": a comma outside quotes ends an entry; curly "
                  "quotes are text, and only straight ones (\") keep a comma in; write the line "
                  "as \"Capitals of France, Spain?\""}},
        // What the quiz shows, but perhaps not as meant: a line with bytes
        // that are not UTF-8, an entry longer than a box shows.
        PairCase{"ReplacedBytesAndLongEntry",
                 "\xEF\xBB\xBFQ1\nQ\xFF"
                 "2\xFF?\n" +
                     std::string(quiz::DisplayLimit, 'q') + "?\n",
                 "A1 (r)\n" + std::string(quiz::DisplayLimit + 1, 'x') + " (r)\nA3 (r)\n",
                 {"questions.txt:2:2: warning: \"\uFFFD\" shows in 2 places, the first at "
                  "column 2: the bytes there are not UTF-8; type those characters again, and "
                  "save the file as UTF-8",
                  "questions.txt:3: warning: question 3 holds 8193 characters; the window shows "
                  "its first 8191 and \"\u2026\" in place of the rest, so the end, where the "
                  "question is asked, is cut off",
                  "answers.txt:2: warning: answer 2 holds 8197 characters; the window shows its "
                  "first 8191 and \"\u2026\" in place of the rest, so its end is cut off"}},
        // A line of nothing but a quote where the answers have an entry: the
        // question is still to be written there.
        PairCase{"LoneQuoteInItsPlace",
                 "Q1\n\"\nQ3\n\"Q4, four\"\n",
                 "A1 (r)\nA2 (r)\nA3 (r)\nA4 (r)\n",
                 {"questions.txt:2: error: a lone \" opens question 2, and it is closed only by "
                  "the first \" of line 4, so lines 2 to 4 show as that one question: "
                  "\"\u21B5Q3\u21B5\"; write the question on this line in place of the quote"}},
        // A quoted entry over two lines, with text after its closing quote:
        // no rewrite of one line mends it.
        PairCase{"QuotedOverLinesThenText",
                 "\"Multi\nline\" question\nQ2\n",
                 "A1 (r)\nA2 (r)\n",
                 {"questions.txt:1: error: the window shows only \"Multi\u21B5line\": a quoted "
                  "entry ends at its closing quote, and what follows it is dropped: question; "
                  "move its closing quote on line 2 to the end of what it should hold"}},
        // A file that holds nothing is named under its own name, with what
        // the window shows then.
        PairCase{"QuestionsHoldNothing",
                 "\xEF\xBB\xBF",
                 "A1 (r)\nA2 (r)\n",
                 {"questions.txt: error: questions.txt holds no questions: NEXT counts 1 / 0, 2 / "
                  "0, \u2026 and shows an empty question each time, and ANSWER the answer of that "
                  "number in answers.txt; write the questions in questions.txt, one a line, each "
                  "on the line of its answer"}},
        PairCase{"AnswersHoldNothing",
                 "Q1\n",
                 "",
                 {"answers.txt: error: answers.txt holds no answers: ANSWER shows nothing for any "
                  "question; write the answers in answers.txt, one a line, each on the line of its "
                  "question"}},
        PairCase{"MoreQuestionsThanAnswers",
                 "Q1\nQ2\n",
                 "A1 (r)\n",
                 {"answers.txt: error: questions.txt has 2 lines and answers.txt 1, one entry "
                  "a line: a line is extra in questions.txt, or missing in answers.txt, and from "
                  "that place on every question gets the wrong answer, the last ones none; " +
                  Pairs}}),
    [](const testing::TestParamInfo<PairCase>& info) { return info.param.name; });

// A rewrite the check suggests, applied to a file as a teacher would apply
// it and saved as UTF-8, shows what the line was meant to show: no quote
// added that shows, no empty entry, no "(" left to cut the answer words.
struct RewriteCase {
    std::string name;
    std::string questions;
    std::string answers;
    std::vector<std::string> shownQuestions;
    std::vector<std::string> shownAnswers; // "answer words | reference"
    // What the check prints before, when the row says: its findings, and
    // its summary.
    std::optional<std::vector<std::string>> faults = std::nullopt;
    std::string summary = {};
};

void PrintTo(const RewriteCase& rewrite, std::ostream* out) {
    *out << rewrite.name;
}

// The file's text with every suggested edit applied, one to a line.
std::string applied(const quiz::FileContents& contents, const std::vector<Diagnostic>& found) {
    const quiz::TextLines lines(contents.text.utf8);
    std::map<int, std::optional<std::string>> edits;
    for (const Diagnostic& diagnostic : found) {
        if (diagnostic.file != contents.name) {
            continue;
        }
        for (const check::LineEdit& edit : diagnostic.edits) {
            EXPECT_TRUE(edits.emplace(edit.line, edit.text).second) << "line " << edit.line;
        }
    }
    std::vector<std::string> kept;
    for (int number = 1; number <= lines.count(); ++number) {
        const auto edit = edits.find(number);
        if (edit == edits.end()) {
            kept.emplace_back(lines.line(number));
        } else if (edit->second) {
            kept.push_back(*edit->second);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        text += (i == 0 ? "" : "\n") + kept[i];
    }
    return text;
}

class SuggestedRewrite : public testing::TestWithParam<RewriteCase> {};

// "<prefix>1", "<prefix>2", ...
std::vector<std::string> numbered(int count, const std::string& prefix) {
    std::vector<std::string> texts;
    for (int i = 1; i <= count; ++i) {
        texts.push_back(prefix + std::to_string(i));
    }
    return texts;
}

// A quiz of 1500 lines, one of which holds a comma that makes entry 1501.
RewriteCase pastCapacityByOneComma() {
    std::vector<std::string> questions = numbered(11, "Question ");
    questions.emplace_back("Name two primes, both odd?");
    for (const std::string& more : numbered(quiz::DeckCapacity - 12, "More ")) {
        questions.push_back(more);
    }
    return {"PastCapacityByOneComma",
            numberedLines(11, "Question ") + "Name two primes, both odd?\n" +
                numberedLines(quiz::DeckCapacity - 12, "More "),
            numberedLines(quiz::DeckCapacity, "Answer (r) "),
            questions,
            numbered(quiz::DeckCapacity, "Answer | (r) "),
            std::vector<std::string>{
                "questions.txt:12: error: the line shows as 2 entries, \"Name two primes\" and "
                "\"both odd?\": a comma outside quotes ends an entry; write the line as \"Name "
                "two primes, both odd?\"",
                "questions.txt:1500: error: 1501 questions, more than the 1500 a quiz may hold "
                "(question 1501 begins here), so the quiz will not open: the file is written as "
                "1500 questions, but line 12 holds more than one; mend that line as said there"},
            "1501 questions, 1500 answers (out of step from pair 13); more than 1500 questions, "
            "so the quiz will not open; 2 errors found"};
}

TEST_P(SuggestedRewrite, ShowsWhatWasMeant) {
    const RewriteCase& row = GetParam();
    const QuizDirectory dir;
    dir.write("questions.txt", row.questions);
    dir.write("answers.txt", row.answers);
    const quiz::QuizContents before{quiz::readContents(dir.path() / "questions.txt"),
                                    quiz::readContents(dir.path() / "answers.txt")};
    const CheckReport report = check::checkQuiz(dir.path());
    if (row.faults) {
        EXPECT_EQ(printedFaults(report), *row.faults) << printed(report);
        EXPECT_EQ(check::summaryLine(report), row.summary);
    }
    dir.write("questions.txt", applied(before.questions, report.diagnostics));
    dir.write("answers.txt", applied(before.answers, report.diagnostics));

    const quiz::QuizContents after = quiz::readQuiz(dir.path());
    std::vector<std::string> questions;
    for (const quiz::Entry& entry : after.questions.entries) {
        questions.push_back(entry.text);
    }
    std::vector<std::string> answers;
    for (const quiz::Entry& entry : after.answers.entries) {
        const quiz::AnswerParts parts = quiz::splitAnswer(entry.text);
        answers.push_back(parts.answerText + " | " + parts.referenceText);
    }
    EXPECT_EQ(questions, row.shownQuestions) << printed(report);
    EXPECT_EQ(answers, row.shownAnswers) << printed(report);
    const CheckReport again = check::checkQuiz(after);
    EXPECT_EQ(again.count(Severity::Error), 0) << printed(again);
    EXPECT_EQ(again.pairing, check::Pairing::InStep) << printed(again);
}

INSTANTIATE_TEST_SUITE_P(
    EverySuggestion, SuggestedRewrite,
    testing::Values(
        RewriteCase{"CommaQuoted",
                    "Who wrote Hamlet, and when?\n",
                    "Shakespeare (Drama)\n",
                    {"Who wrote Hamlet, and when?"},
                    {"Shakespeare | (Drama)"}},
        // A bracket in the answer words of an answer broken from its reference.
        RewriteCase{"BracketedWordsBrokenFromTheirReference",
                    "What does f(x) measure?\n",
                    "The slope of f(x) at x\n(Calculus)\n",
                    {"What does f(x) measure?"},
                    {"The slope of f[x] at x | (Calculus)"}},
        RewriteCase{"CommasAtTheEnds",
                    "Q1,\n,Q2\n",
                    "A1 (r)\nA2 (r)\n",
                    {"Q1", "Q2"},
                    {"A1 | (r)", "A2 | (r)"}},
        RewriteCase{"CurlyQuotesAround",
                    "\u201C"
                    "Capitals of France, Spain?\u201D\n",
                    "Paris and Madrid (Geography)\n",
                    {"Capitals of France, Spain?"},
                    {"Paris and Madrid | (Geography)"}},
        // Straight quotes a line can show are kept as typed; where none can,
        // the fix is in words (the fixtures after-quote and comma-and-quote).
        RewriteCase{"QuotesMeantToShow",
                    ",Say \"Christmas\" in French?\n",
                    "No\u00EBl (French)\n",
                    {"Say \"Christmas\" in French?"},
                    {"No\u00EBl | (French)"}},
        RewriteCase{"DoubledQuotes",
                    "\"Who wrote \"\"Les Mis\u00E9rables\"\" in 1862?\"\n",
                    "Hugo (Novels)\n",
                    {"Who wrote \"Les Mis\u00E9rables\" in 1862?"},
                    {"Hugo | (Novels)"}},
        RewriteCase{"QuotesThatHeldAComma",
                    "What does burning methane give?\n",
                    "\"Carbon dioxide, water\" (Chemistry)\n",
                    {"What does burning methane give?"},
                    {"Carbon dioxide, water | (Chemistry)"}},
        RewriteCase{"LoneQuoteDeleted",
                    "Q1\n\"\nQ3\n\"Q4, four\"\n",
                    "A1 (r)\nA3 (r)\nA4 (r)\n",
                    {"Q1", "Q3", "Q4, four"},
                    {"A1 | (r)", "A3 | (r)", "A4 | (r)"}},
        RewriteCase{"UnclosedQuoteAndWhatItTookIn",
                    "Q1\n\"Q2\nQ3, or not?\nQ4\n",
                    "A1 (r)\nA2 (r)\nA3 (r)\nA4 (r)\n",
                    {"Q1", "Q2", "Q3, or not?", "Q4"},
                    {"A1 | (r)", "A2 | (r)", "A3 | (r)", "A4 | (r)"}},
        RewriteCase{"BrokenLinesJoined",
                    "Which is larger,\nthe Moon or Mars?\nQ2?\nQ3?\n",
                    "Mars\n(Astronomy)\nA2 (r)\nA3 (r)\n",
                    {"Which is larger, the Moon or Mars?", "Q2?", "Q3?"},
                    {"Mars | (Astronomy)", "A2 | (r)", "A3 | (r)"}},
        RewriteCase{"NoBlankBeforeTheReference",
                    "Q1\n",
                    "Canberra(Geography)\n",
                    {"Q1"},
                    {"Canberra | (Geography)"}},
        RewriteCase{"BracketsInTheAnswerWords",
                    "Q1\nQ2\nQ3\n",
                    "Ca(OH)2 (Chemistry: bases)\nLouis XIV (the Sun King) (French monarchy)\n"
                    "Mg(OH)2(Chemistry: bases)\n",
                    {"Q1", "Q2", "Q3"},
                    {"Ca[OH]2 | (Chemistry: bases)", "Louis XIV [the Sun King] | (French monarchy)",
                     "Mg[OH]2 | (Chemistry: bases)"}},
        RewriteCase{"SplitAnswerWithReferences",
                    "Capitals of France and Spain?\n",
                    "Paris (Geography), Madrid (Geography)\n",
                    {"Capitals of France and Spain?"},
                    {"Paris [Geography], Madrid | (Geography)"}},
        RewriteCase{"Utf8InWindows1252",
                    "Q1\nQ2\n",
                    "Cr\u00E8me (Cookery)\nTwo \x80 (Prices)\n",
                    {"Q1", "Q2"},
                    {"Cr\u00E8me | (Cookery)", "Two \u20AC | (Prices)"}},
        // Blank lines at the end are one finding, however many.
        RewriteCase{"ManyBlankLinesAtTheEnd",
                    "Q1\nQ2\n" + std::string(1000, '\n'),
                    "A1 (r)\nA2 (r)\n",
                    {"Q1", "Q2"},
                    {"A1 | (r)", "A2 | (r)"},
                    std::vector<std::string>{
                        "questions.txt:3: warning: questions 3 to 1002 are empty (blank lines at "
                        "the end of the file), so the window shows an empty question for each; "
                        "delete the blank lines at the end of the file"},
                    "1002 questions, 2 answers (pairs in step); 1 warning found"},
        RewriteCase{"BlankLinesAtTheEnds",
                    "Q1\nQ2\n\n",
                    "A1 (r)\nA2 (r)\n\n\n\n",
                    {"Q1", "Q2"},
                    {"A1 | (r)", "A2 | (r)"}},
        // Two entries on one line, joined where a line end was lost or
        // two files were joined: the line is broken where they meet.
        RewriteCase{
            "AnswersRunTogether",
            "What is the capital of Chile?\nWhich is the largest planet?\nWhat is "
            "water?\n",
            "Santiago (Geography: capitals)Jupiter (Astronomy: planets)\nH2O "
            "(Chemistry)\n",
            {"What is the capital of Chile?", "Which is the largest planet?", "What is water?"},
            {"Santiago | (Geography: capitals)", "Jupiter | (Astronomy: planets)",
             "H2O | (Chemistry)"},
            std::vector<std::string>{
                "answers.txt:1: error: the line holds 2 answers run together, "
                "\"Santiago (Geography: capitals)\" and \"Jupiter (Astronomy: "
                "planets)\", with no line end between them: the window shows them as "
                "one answer; break the line where they meet: Santiago (Geography: capitals) "
                "\u21B5 Jupiter (Astronomy: planets)"},
            "3 questions, 2 answers (out of step from pair 2); 1 error found"},
        RewriteCase{
            "QuestionsRunTogether",
            "Which is the capital of Chile?Which is the largest planet?\nWhat is "
            "water?\xEF\xBB\xBFWhat is salt?\n",
            "Santiago (r)\nJupiter (r)\nH2O (r)\nNaCl (r)\n",
            {"Which is the capital of Chile?", "Which is the largest planet?", "What is water?",
             "What is salt?"},
            {"Santiago | (r)", "Jupiter | (r)", "H2O | (r)", "NaCl | (r)"},
            std::vector<std::string>{
                "questions.txt:1: error: the line holds 2 questions run together, "
                "\"Which is the capital of Chile?\" and \"Which is the largest "
                "planet?\", with no line end between them: the window shows them as "
                "one question; break the line where they meet: Which is the capital of Chile? "
                "\u21B5 Which is the largest planet?",
                "questions.txt:2: error: the line holds 2 questions run together, "
                "\"What is water?\" and \"What is salt?\", with \u27E8byte-order mark "
                "U+FEFF\u27E9 between them: the window shows them as one question; "
                "break the line where they meet: What is water? \u21B5 What is salt?"},
            "2 questions, 4 answers (out of step from pair 2); 2 errors found"},
        // A character that shows as nothing is named; before an opening
        // quote it makes the quote text, and the rewrite leaves it out
        // and keeps straight quotes straight.
        RewriteCase{
            "InvisibleBeforeQuotes",
            "\u00A0\"Which is the largest planet, by far?\"\n\xEF\xBB\xBF\"Which is "
            "denser?\"\n\"Which is heavier?\"\u200B\n",
            "Jupiter (r)\nGold (r)\nLead (r)\n",
            {"Which is the largest planet, by far?", "Which is denser?", "Which is heavier?"},
            {"Jupiter | (r)", "Gold | (r)", "Lead | (r)"},
            std::vector<std::string>{
                "questions.txt:1: error: the line shows as 2 entries, "
                "\"\u27E8no-break space U+00A0\u27E9\"Which is the largest planet\" "
                "and \"by far?\"\": a comma outside quotes ends an entry; write the "
                "line as \"Which is the largest planet, by far?\"",
                "questions.txt:2: error: the window shows \"\u27E8byte-order mark "
                "U+FEFF\u27E9\"Which is denser?\"\" with its quotes: the "
                "\u27E8byte-order mark U+FEFF\u27E9 before the opening quote, which "
                "shows as nothing, makes the quote text; write the line as Which is "
                "denser?"},
            "4 questions, 3 answers (out of step from pair 2); 2 errors found"},
        // Dropped by the cut, it shows as meant: no fault.
        RewriteCase{"InvisibleBeforeTheReference",
                    "Q1\nQ2\n",
                    "Paris\u200B(Geography)\n\u05E9\u05DC\u05D5\u05DD\u200F(Hebrew)\n",
                    {"Q1", "Q2"},
                    {"Paris | (Geography)", "\u05E9\u05DC\u05D5\u05DD | (Hebrew)"},
                    std::vector<std::string>{},
                    "2 questions, 2 answers (counts match); no problems found"},
        // A look-alike of "(" is named, and the reference written with "(".
        RewriteCase{"LookAlikeBracket",
                    "Q1\n",
                    "Kanto\uFF08Geography\uFF09\n",
                    {"Q1"},
                    {"Kanto | (Geography)"},
                    std::vector<std::string>{
                        "answers.txt:1: warning: answer 1 has no reference in parentheses, so "
                        "ANSWER shows it all as the answer: its \"\uFF08\" is the "
                        "\u27E8"
                        "fullwidth left parenthesis U+FF08\u27E9, which looks like \"(\" "
                        "but is not one; write the reference in \"(\" and \")\": Kanto "
                        "(Geography)"},
                    "1 question, 1 answer (counts match); 1 warning found"},
        // One finding for the cause, whose fix deletes the blank lines.
        RewriteCase{
            "DoubledLineEnds",
            "Q1\nQ2\nQ3\n",
            "A1 (r)\r\r\nA2 (r)\r\r\nA3 (r)\r\r\n",
            {"Q1", "Q2", "Q3"},
            {"A1 | (r)", "A2 | (r)", "A3 | (r)"},
            std::vector<std::string>{"answers.txt: error: every line ends in CR CR LF, a doubled "
                                     "line end such as some Windows programs write, which reads "
                                     "as a line end and then a blank line: each answer is "
                                     "followed by an empty one; save the file with single line "
                                     "ends (CR LF or LF), which deletes those blank lines"},
            "3 questions, 6 answers (out of step from pair 2); 1 error found"},
        RewriteCase{
            "HeaderRows",
            "Question\nQ1\n",
            "Answer\nA1 (r)\n",
            {"Q1"},
            {"A1 | (r)"},
            std::vector<std::string>{"questions.txt:1: warning: question 1 is \"Question\", a "
                                     "header row such as a spreadsheet writes: the window shows "
                                     "it as the first question; delete the line",
                                     "answers.txt:1: warning: answer 1 is \"Answer\", a header "
                                     "row such as a spreadsheet writes: the window shows it as "
                                     "the first answer; delete the line"},
            "2 questions, 2 answers (counts match); 2 warnings found"},
        pastCapacityByOneComma()),
    [](const testing::TestParamInfo<RewriteCase>& info) { return info.param.name; });

// The Check Quiz dialog: each file named once, then its findings with their
// line, what shows, and the fix on lines of their own; no notes.
TEST(ReportText, InTheWindowNamesEachFileOnceAndTheFixApart) {
    const CheckReport report = check::checkQuiz(fixture("unquoted-comma"));
    EXPECT_EQ(check::reportText(report, check::ReportStyle::Window),
              "questions.txt\n"
              "  Error, line 2: The line shows as 2 entries, \"Who wrote Hamlet\" and \"and in "
              "which century?\": a comma outside quotes ends an entry.\n"
              "    Fix: write the line as\n"
              "      \"Who wrote Hamlet, and in which century?\"\n"
              "\n"
              "5 questions, 4 answers (out of step from pair 3); 1 error found.\n");
    EXPECT_EQ(check::reportText(check::checkQuiz(fixture("clean")), check::ReportStyle::Window),
              "3 questions, 3 answers (counts match); no problems found.\n");
    // A file's name as it is, at the start of a sentence too; a line broken in two.
    const QuizDirectory dir;
    dir.write("questions.txt", "");
    dir.write("answers.txt", "Lima (r)Quito (r)\n");
    EXPECT_TRUE(check::reportText(check::checkQuiz(dir.path()), check::ReportStyle::Window)
                    .starts_with("questions.txt\n  Error: questions.txt holds no questions"));
    dir.write("questions.txt", "Q1\nQ2\n");
    EXPECT_TRUE(
        holds(check::reportText(check::checkQuiz(dir.path()), check::ReportStyle::Window),
              "    Fix: break the line where they meet:\n      Lima (r)\n      Quito (r)\n"));
}

// The same for the list and the table: each finding with its pair, the line
// to copy, names set apart, the pair where the quiz goes out of step, and
// each cell in the direction of its own text.
TEST(CheckSheet, ListsFindingsWithTheirPairsAndTablesThePairs) {
    const CheckReport report = check::checkQuiz(fixture("unquoted-comma"));
    const quiz::QuizDeck deck = quiz::loadDeck(fixture("unquoted-comma"));
    const check::CheckSheet sheet = check::checkSheet(report, deck);
    EXPECT_EQ(sheet.summary, "5 questions, 4 answers (out of step from pair 3); 1 error found.");
    ASSERT_EQ(sheet.findings.size(), 1U);
    const check::FindingRow& finding = sheet.findings[0];
    EXPECT_EQ(finding.place, "questions.txt, line 2");
    EXPECT_EQ(finding.pair, 2);
    EXPECT_EQ(finding.fixToCopy, "\"Who wrote Hamlet, and in which century?\"");
    EXPECT_EQ(finding.fix.text(), "Write the line as:\n" + finding.fixToCopy);
    std::vector<int> marked;
    for (const check::PairRow& row : sheet.pairs) {
        if (row.outOfStep) {
            marked.push_back(row.number);
        }
    }
    EXPECT_EQ(marked, std::vector<int>{3});
    EXPECT_TRUE(sheet.pairs.back().answer.runs.empty()); // question 5 has no answer

    quiz::QuizDeck named = quiz::loadDeck(fixture("blank-lines-after"));
    named.questions.set(2, "Two\u00AD lines");
    named.questions.set(3, "\u05DE\u05D4? (\u2068x\u2069)");
    const check::CheckSheet cells = check::checkSheet(check::checkQuiz(fixture("clean")), named);
    using check::TextRun;
    EXPECT_EQ(
        cells.pairs[1].question.runs,
        (std::vector<TextRun>{{"Two", false}, {"soft hyphen U+00AD", true}, {" lines", false}}));
    EXPECT_EQ(cells.pairs[2].question.direction, quiz::Direction::RightToLeft);
    EXPECT_EQ(cells.pairs[2].answer.direction, quiz::Direction::LeftToRight);
    // A line after the first reads in its own direction, the first in the cell's.
    const check::SheetCell fix{{{"Write the line as:\n\u05DE\u05D4", false}, {"LRI U+2066", true}},
                               quiz::Direction::LeftToRight};
    EXPECT_EQ(fix.lineDirections(),
              (std::vector{quiz::Direction::LeftToRight, quiz::Direction::RightToLeft}));
    EXPECT_EQ(cells.pairs[0].reference.text(), "(Arithmetic)");
    // A text that only looks like a name stays text.
    EXPECT_EQ(check::runsOf("\u27E8\u27E9 a\u27E8b"),
              (std::vector<TextRun>{{"\u27E8\u27E9 a\u27E8b", false}}));
}

TEST(PairsText, ListsEachQuestionWithTheAnswerItGets) {
    quiz::QuizDeck deck = quiz::loadDeck(fixture("blank-lines-after"));
    deck.questions.set(2, "Two\u00AD\nlines");
    EXPECT_EQ(check::pairsText(deck, 5), "Each question with the answer it gets:\n"
                                         "1  What is 2 + 2?  \u2192  Four (Arithmetic)\n"
                                         "2  Two\u27E8soft hyphen U+00AD\u27E9 \u21B5 lines  "
                                         "\u2192  Six (Arithmetic)\n"
                                         "3  What is 4 + 4?  \u2192  Eight (Arithmetic)\n"
                                         "Answers past the last question, never shown:\n"
                                         "4  (empty)\n"
                                         "5  (empty)\n");
    EXPECT_TRUE(check::pairsText(deck, 2).ends_with("3  What is 4 + 4?  \u2192  (no answer)\n"));
    // An entry is listed whole, however long: the list shortens nothing.
    const std::string longQuestion = std::string(200, 'q') + " end?";
    deck.questions.set(1, longQuestion);
    EXPECT_TRUE(holds(check::pairsText(deck, 5), "1  " + longQuestion + "  \u2192  Four"));
    deck.questionCount = 0; // what the window shows when questions.txt holds none
    EXPECT_EQ(check::pairsText(deck, 1),
              "questions.txt holds no questions: NEXT counts 1 / 0, 2 / 0, \u2026, each with an "
              "empty question and the answer it gets:\n1  (empty)  \u2192  Four (Arithmetic)\n");
}

TEST(FormatDiagnostic, WritesPlaceSeverityMessageAndFix) {
    Diagnostic diagnostic{"quiz/answers.txt", 12, 0, Severity::Error, "bad", "", {}};
    EXPECT_EQ(check::formatDiagnostic(diagnostic), "quiz/answers.txt:12: error: bad");
    diagnostic.column = 41;
    diagnostic.fix = "write the line as";
    diagnostic.edits = {{12, "good"}};
    EXPECT_EQ(check::formatDiagnostic(diagnostic),
              "quiz/answers.txt:12:41: error: bad; write the line as good");
    EXPECT_EQ(check::formatDiagnostic({"questions.txt", 0, 0, Severity::Note, "read", "", {}}),
              "questions.txt: note: read");
}

} // namespace
