/*
 * Drives web::Page the way the browser's script would. start loads a built-in quiz, open and
 * openFiles play the choose, take and opened exchange for chosen files, and key and run stand for
 * keys and commands. Each call answers with a JSON array of steps, one object per step keyed by
 * its verb. The tests check those verbs in order with verbs and look for fragments with has.
 */
#include "quizfiles.h"
#include "recordingcues.h"

#include "shell/webpage.h"
#include "web/page.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

using web::ChosenFile;
using web::Page;

// The verbs of an answer's steps, in order: each step's one member name.
std::vector<std::string> verbs(const std::string& answer) {
    // Scans the answer once, tracking bracket depth and whether it is inside a string; a string
    // opening at depth 2 right after a brace is a step's key. In
    // [{"showView":{...}},{"focus":"Command1"}] each step's brace reaches depth 2, so showView and
    // focus are found, and keys nested deeper are not.
    std::vector<std::string> found;
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        const char c = answer[i];
        if (inString) {
            // A backslash skips the character it escapes, so an escaped quote does not end the
            // string.
            i += c == '\\' ? 1 : 0;
            inString = c != '"';
        } else if (c == '"') {
            if (depth == 2 && answer[i - 1] == '{') {
                found.push_back(answer.substr(i + 1, answer.find('"', i + 1) - i - 1));
            }
            inString = true;
        } else {
            depth += c == '{' || c == '[' ? 1 : c == '}' || c == ']' ? -1 : 0;
        }
    }
    return found;
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

screen::KeyPress typed(std::string key, std::string code = "") {
    return {.text = std::move(key), .place = std::move(code)};
}

// A page in a folder of its own, as the browser's in-memory file system.
class PageTest : public ::testing::Test {
protected:
    PageTest() : page(std::make_unique<RecordingCues>(), {root.path() / "pellucor", root.path()}) {}

    std::string start(const std::string& folder = "") {
        const quiz::QuizSource quiz =
            shell::pageSource(folder, "Own first?\nOwn second?\n", "One (1)\nTwo (2)\n");
        return page.start(shell::pageQuizText(quiz), "pellucor.html");
    }

    // The script's part of opening: the bytes of each file the page asks
    // for, by its index. No answers: the file is missing.
    std::string open(const std::string& folder, const std::string& questions,
                     const std::string& answers, bool readable = true, double size = 0) {
        // Questions are always index 0 and answers index 1, the indices the page's read list
        // refers to. Leaving answers out means the page sees no answers.txt at all.
        std::vector<std::pair<std::string, std::string>> files{{"questions.txt", questions}};
        if (!answers.empty()) {
            files.emplace_back("answers.txt", answers);
        }
        return openFiles(folder, files, readable, size);
    }

    std::string openFiles(const std::string& folder,
                          const std::vector<std::pair<std::string, std::string>>& files,
                          bool readable = true, double size = 0) {
        std::vector<ChosenFile> chosen;
        for (const auto& [name, bytes] : files) {
            // A positive size is reported for every file instead of its real length, so a test can
            // claim 65 MiB without writing it.
            chosen.push_back({name, size > 0 ? size : static_cast<double>(bytes.size())});
        }
        const std::string choice = page.choose(folder, chosen, readable, false);
        const std::size_t list = choice.find(R"("read":[)") + 8;
        // Reads the indices as single digits one comma apart: "read":[0,1] takes index 0 then 1,
        // and an empty list takes nothing.
        for (std::size_t at = list; at < choice.size() && choice[at] >= '0' && choice[at] <= '9';
             at += 2) {
            const auto index = static_cast<std::size_t>(choice[at] - '0');
            page.take(static_cast<int>(index), files.at(index).second);
        }
        // Empty steps mean the page waits only for the taken files, so the answer comes from
        // opened. Any other choice, such as a refusal, is returned as it is.
        return has(choice, R"("steps":[])") ? page.opened() : choice;
    }

    // False means no dialog is open; with true the page only takes the key, as the first test
    // shows.
    std::string key(const screen::KeyPress& press) { return page.key(press, false); }

    // Declared before page so that the directory exists when page's constructor uses its path, and
    // so that it outlives page.
    QuizDirectory root;
    Page page;
};

TEST_F(PageTest, AnswersWithTheScreensStepsInItsOrder) {
    EXPECT_EQ(verbs(start()), (std::vector<std::string>{"showView", "focus"}));
    const std::string next = key(typed("n", "KeyN"));
    EXPECT_EQ(verbs(next),
              (std::vector<std::string>{"takeKey", "showPressed", "showView", "announce"}));
    EXPECT_TRUE(has(next, R"({"showPressed":"Command1"})")) << next;
    EXPECT_TRUE(has(next, R"("Text1":"Own first?")")) << next;
    EXPECT_TRUE(has(next, R"({"announce":"Question 1 of 2: Own first?"})")) << next;
    EXPECT_EQ(page.key(typed("n", "KeyN"), true), R"([{"takeKey":true}])"); // a dialog is open
    EXPECT_EQ(key(typed("x", "KeyX")), "[]");
    const std::string about = page.run(screen::Action::About);
    EXPECT_TRUE(has(about, "pellucor.html") && !has(about, root.path().string())) << about;
}

TEST_F(PageTest, DisabledButtonsKeyIsTakenAndDoesNothing) {
    (void)start();
    // Only start has run, so ANSWER is still disabled: the key is taken with no further step.
    EXPECT_EQ(key(typed("a", "KeyA")), R"([{"takeKey":true}])");
}

TEST_F(PageTest, OpensChosenFilesAndReloadsThemWhereTheScriptCanReadThemAgain) {
    (void)start();
    const std::string opened = open("greek", "Alpha?\nBeta?\n", "A (1)\nB (2)\n");
    EXPECT_EQ(verbs(opened),
              (std::vector<std::string>{"keepSource", "showView", "focus", "announce"}));
    EXPECT_TRUE(has(opened, "\"caption\":\"greek \u2014 Pellucor\"")) << opened;
    (void)key(typed("n", "KeyN"));
    (void)key(typed("n", "KeyN"));
    // After two NEXT presses the second question is on show; F5 asks the script to read the same
    // files again.
    EXPECT_EQ(key(typed("F5", "F5")), R"([{"takeKey":true},{"readAgain":true}])");
    const std::string reloaded = open("greek", "Alpha?\nBeta edited?\n", "A (1)\nB (2)\n");
    EXPECT_TRUE(has(reloaded, R"("Text1":"Beta edited?")")) << reloaded;
    EXPECT_TRUE(has(reloaded, R"("Text4":" 2 / 2")")) << reloaded;
}

TEST_F(PageTest, AsksAgainForFilesReadOnceAndTakesAnotherFolderAsAnotherQuiz) {
    (void)start();
    (void)open("", "Alpha?\n", "A (1)\n", false);
    (void)key(typed("n", "KeyN"));
    // Files chosen as not readable again cannot be re-read by the script, so Reload asks for the
    // quiz again instead.
    EXPECT_EQ(page.run(screen::Action::Reload), R"([{"askForQuiz":{"again":true}}])");
    const std::string reloaded = open("", "Alpha edited?\n", "A (1)\n", false);
    EXPECT_TRUE(has(reloaded, R"("Text1":"Alpha edited?")")) << reloaded; // place kept

    EXPECT_EQ(verbs(page.run(screen::Action::Reload)), std::vector<std::string>{"askForQuiz"});
    // Another folder name makes a new quiz, so the start texts return instead of the kept place.
    const std::string other = open("rivers", "Nile?\n", "Yes (1)\n", false);
    EXPECT_TRUE(has(other, R"("Text1":"Pellucor")")) << other; // start texts of a new quiz
    EXPECT_TRUE(has(other, "rivers \u2014 Pellucor")) << other;
}

TEST_F(PageTest, RefusedQuizIsReportedInTheUsersWordsAndTheQuizOnShowStays) {
    (void)start();
    // The files are readable, but each claims 65 MiB, so nothing is read and the refusal names the
    // file by folder and name.
    const std::string tooLarge = open("greek", "Q\n", "A (1)\n", true, 65.0 * 1024 * 1024);
    EXPECT_TRUE(has(tooLarge, "\"read\":[]")) << tooLarge;
    EXPECT_TRUE(has(tooLarge, "greek/questions.txt")) << tooLarge;
    EXPECT_FALSE(has(tooLarge, root.path().string())) << tooLarge;
    // With answers left out, the quiz is refused with a report and the quiz already on show is
    // shown again.
    const std::string empty = open("", "Q\n", "");
    EXPECT_EQ(verbs(empty), (std::vector<std::string>{"showReport", "showView"}));
    EXPECT_TRUE(has(empty, R"(\"answers.txt\")")) << empty;
    EXPECT_TRUE(has(key(typed("n", "KeyN")), R"("Text1":"Own first?")"));
}

TEST_F(PageTest, BrokenQuizOfTheNameOnShowLeavesItsFiles) {
    (void)start();
    (void)open("greek", "Alpha?\nBeta?\n", "A (1)\nB (2)\n");
    // Refusing a quiz of the name on show still leaves F5 able to read that folder again, and the
    // good files then open normally.
    EXPECT_EQ(verbs(open("greek", "Q\n", "")).front(), "showReport");
    EXPECT_EQ(verbs(key(typed("F5", "F5"))).back(), "readAgain");
    const std::string reloaded = open("greek", "Alpha?\nBeta?\n", "A (1)\nB (2)\n");
    EXPECT_EQ(verbs(reloaded).front(), "keepSource") << reloaded;
}

TEST_F(PageTest, TeachersQuizIsNamedByItsName) {
    EXPECT_TRUE(has(start("rivers"), "rivers \u2014 Pellucor"));
    // Started with a folder name, so the quiz is named rivers. Neither Check Quiz nor About
    // contains the root path, and About has no program folder line.
    const std::string check = page.run(screen::Action::CheckQuiz);
    EXPECT_FALSE(has(check, root.path().string())) << check;
    const std::string about = page.run(screen::Action::About);
    EXPECT_TRUE(has(about, "This page: pellucor.html")) << about;
    EXPECT_FALSE(has(about, "Program folder")) << about;
}

// The quiz's own words are never taken for the page's paths: Check Quiz
// quotes each line as written, and reports name the files as chosen. Its
// sheet goes out whole: each cell in runs with its direction, each finding
// with its severity and pair, and the sheet's words.
TEST_F(PageTest, ChosenQuizKeepsItsOwnWords) {
    (void)start();
    (void)open("paths",
               "Where does the page keep /pellucor/pellucor.html?\nWhat is in /quizzes/paths/ "
               "here?\n\xd7\x9b\xd7\x9e\xd7\x94\xc2\xa0\xd7\x99\xd7\x9e\xd7\x99\xd7\x9d?\n",
               "There, (x)\nThis\nSeven (7)\n");
    // Each fragment is looked for in the one answer: paths stay quoted as the quiz wrote them, and
    // the sheet's cells, findings, headings and words all go out.
    const std::string check = page.run(screen::Action::CheckQuiz);
    EXPECT_EQ(verbs(check), (std::vector<std::string>{"showCheck", "showView"}));
    for (const char* words :
         {"keep /pellucor/pellucor.html?", "in /quizzes/paths/ here?",
          R"("severity":"error","severityWord":"Error","place":"answers.txt, line 1")",
          R"("pair":1})", R"({"text":"no-break space U+00A0","isName":true})", R"("dir":"rtl"})",
          R"("pairHeadings":["No.","Question","Answer","Reference"])", R"("copyFix":"Copy fix")",
          R"("title":"Check Quiz")"}) {
        EXPECT_TRUE(has(check, words)) << words << "\n" << check;
    }
}

// A table chosen alone opens as a quiz of its name; a .txt file that is
// neither a quiz file nor tab-separated is refused by its name, and
// answers.txt alone, no table, for the questions.txt it lacks.
TEST_F(PageTest, OpensAChosenTable) {
    (void)start();
    // The three fields are split at semicolons: question, answer and reference, the reference
    // shown in brackets.
    const std::string opened = openFiles("", {{"rivers.csv", "Longest?;Nile (Africa);Atlas\n"}});
    EXPECT_TRUE(has(opened, "rivers \u2014 Pellucor")) << opened;
    (void)key(typed("n", "KeyN"));
    const std::string answer = key(typed("a", "KeyA"));
    EXPECT_TRUE(has(answer, R"x("Text2":"Nile (Africa)","Text3":"(Atlas)")x")) << answer;
    const std::string notes = openFiles("", {{"notes.txt", "Some notes.\n"}});
    EXPECT_EQ(verbs(notes).front(), "showReport");
    EXPECT_TRUE(has(notes, R"(\"notes.txt\")")) << notes;
    const std::string answers = openFiles("", {{"answers.txt", "One (1)\n"}});
    EXPECT_TRUE(has(answers, R"(\"questions.txt\" could not be read)")) << answers;
}

} // namespace
