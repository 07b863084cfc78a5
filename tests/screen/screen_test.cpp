#include "quizfiles.h"
#include "recordingcues.h"
#include "recordingwindow.h"

#include "quiz/displaytext.h"
#include "quiz/quizsource.h"
#include "screen/keys.h"
#include "screen/openwords.h"
#include "screen/screen.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <type_traits>

namespace screen {

void PrintTo(const View& view, std::ostream* out) {
    *out << "{" << view.caption << " | " << view.question << " | " << view.answerWords << " | "
         << view.reference << " | " << view.counter << " | " << view.counterDescription << " | "
         << view.resetEnabled << view.answerEnabled << "}";
}

} // namespace screen

namespace {

using screen::Action;
using screen::Screen;
using screen::View;

// A three-question quiz whose answers show the edge cases.
const char* const Questions = "First?\n\"Second, with a comma?\"\nThird?\n";
const char* const Answers = "One (Ref 1)\nNo reference at all\n(Only a reference)\n";

View startView(std::string caption, int count) {
    return {std::move(caption),
            "Pellucor",
            "Press Next to Begin",
            "Press Answer to Show Answers",
            " 0 / " + std::to_string(count),
            "question 0 of " + std::to_string(count),
            false,
            false};
}

View questionView(std::string question, int position, std::string answer = "",
                  std::string reference = "") {
    const std::string at = std::to_string(position);
    return {"Pellucor",
            std::move(question),
            std::move(answer),
            std::move(reference),
            " " + at + " / 3",
            "question " + at + " of 3",
            true,
            true};
}

// A screen on a quiz folder of its own, which stands for the program's
// directory, so the caption is the program's own.
class ScreenTest : public testing::Test {
protected:
    ScreenTest() {
        quiz_.write("questions.txt", Questions);
        quiz_.write("answers.txt", Answers);
    }

    Screen& started(bool shuffle = false) {
        screen_.emplace(Screen::Settings{quiz_.path(), shuffle}, cues_, std::mt19937(7));
        EXPECT_EQ(screen_->start(std::nullopt).report, std::nullopt);
        return *screen_;
    }

    void press(const std::vector<Action>& buttons) {
        for (const Action button : buttons) {
            EXPECT_EQ(screen_->perform(button).report, std::nullopt);
        }
    }

    QuizDirectory quiz_;
    RecordingCues cues_;
    std::optional<Screen> screen_;
};

struct Presses {
    const char* name;
    std::vector<Action> buttons;
    View shown;
    std::vector<std::string> cues;
};

constexpr Action N = Action::Next;
constexpr Action R = Action::Reset;
constexpr Action A = Action::Answer;
const std::string Laser = "LASER.WAV";
const std::string Drums = "DRUMROLL.WAV";
const std::string Chimes = "CHIMES.WAV";

TEST_F(ScreenTest, CommandsShowTheirTextsAfterTheirCues) {
    const Presses table[] = {
        {"start", {}, startView("Pellucor", 3), {}},
        {"first NEXT", {N}, questionView("First?", 1), {Laser}},
        {"NEXT after the last",
         {N, N, N, N},
         questionView("First?", 1),
         {Laser, Laser, Laser, Laser}},
        {"RESET", {N, N, A, R}, questionView("First?", 1), {Laser, Laser, Chimes, Drums}},
        {"ANSWER", {N, A}, questionView("First?", 1, "One", "(Ref 1)"), {Laser, Chimes}},
        {"ANSWER again",
         {N, A, A},
         questionView("First?", 1, "One", "(Ref 1)"),
         {Laser, Chimes, Chimes}},
        {"no reference",
         {N, N, A},
         questionView("Second, with a comma?", 2, "No reference at all"),
         {Laser, Laser, Chimes}},
        {"only a reference",
         {N, N, N, A},
         questionView("Third?", 3, "", "(Only a reference)"),
         {Laser, Laser, Laser, Chimes}},
        {"NEXT after ANSWER",
         {N, A, N},
         questionView("Second, with a comma?", 2),
         {Laser, Chimes, Laser}},
        {"disabled RESET and ANSWER", {R, A}, startView("Pellucor", 3), {}},
    };
    for (const Presses& row : table) {
        SCOPED_TRACE(row.name);
        cues_ = RecordingCues{};
        started();
        press(row.buttons);
        EXPECT_EQ(screen_->view(), row.shown);
        EXPECT_EQ(cues_.names, row.cues);
    }
}

TEST_F(ScreenTest, EveryCueStartsBeforeTheViewChanges) {
    Screen& screen = started();
    std::vector<View> atCue;
    cues_.onCue = [&] { atCue.push_back(screen.view()); };
    std::vector<View> before;
    for (const Action button : {N, A, R, A}) {
        before.push_back(screen.view());
        press({button});
    }
    EXPECT_EQ(atCue, before);
}

TEST_F(ScreenTest, EmptyQuizCountsUpFromZeroOfZero) {
    quiz_.write("questions.txt", "");
    Screen& screen = started();
    EXPECT_EQ(screen.view().counter, " 0 / 0");
    press({N, N});
    EXPECT_EQ(screen.view().counter, " 2 / 0");
    EXPECT_EQ(screen.view().question, "");
}

TEST_F(ScreenTest, BoxesShowEntriesUpToTheDisplayLimit) {
    quiz_.write("questions.txt", std::string(3 * quiz::DisplayLimit, 'x') + "\n");
    Screen& screen = started();
    press({N});
    EXPECT_EQ(screen.view().question, quiz::displayText(std::string(3 * quiz::DisplayLimit, 'x')));
}

// Each box reads the way its text does, the counter from the left.
TEST_F(ScreenTest, EachBoxReadsItsTextsWay) {
    using enum quiz::Direction;
    using screen::Control;
    quiz_.write("questions.txt", "\u05DE\u05D4 \u05E9\u05DC\u05D5\u05DE\u05DA?\n");
    quiz_.write("answers.txt", "Fine (\u05E1\u05E4\u05E8 1)\n");
    Screen& screen = started();
    EXPECT_EQ(screen.view().direction(Control::Text1), LeftToRight); // "Pellucor"
    press({N, A});
    EXPECT_EQ(screen.view().direction(Control::Text1), RightToLeft);
    EXPECT_EQ(screen.view().direction(Control::Text2), LeftToRight);
    EXPECT_EQ(screen.view().direction(Control::Text3), RightToLeft);
    EXPECT_EQ(screen.view().direction(Control::Text4), LeftToRight);
}

TEST_F(ScreenTest, ShuffledRoundsShowEveryQuestionOnce) {
    Screen& screen = started(true);
    std::set<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        press({N});
        shown.insert(screen.view().question);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"First?", "Second, with a comma?", "Third?"}));
    EXPECT_EQ(screen.perform(screen::Action::Shuffle).focus, screen::Control::Command1);
    EXPECT_EQ(screen.view(), startView("Pellucor", 3));
    press({N, N});
    EXPECT_EQ(screen.view().question, "Second, with a comma?");
}

// Opening a quiz shows it as at start-up, with its caption and its own cues;
// one that cannot be read is reported, and the quiz on show stays.
TEST_F(ScreenTest, OpenedQuizTakesThePlaceOfTheOneOnShow) {
    Screen& screen = started();
    const QuizDirectory other;
    const std::filesystem::path rivers = other.path() / "rivers";
    std::filesystem::create_directories(rivers / "broken");
    std::ofstream(rivers / "questions.txt") << "Longest?\nWidest?\n";
    std::ofstream(rivers / "answers.txt") << "Nile (Africa)\nAmazon (America)\n";
    EXPECT_EQ(cues_.quizFolder, std::filesystem::path()); // the program's own quiz

    for (const std::filesystem::path& path : {rivers, rivers / "answers.txt"}) {
        press({N});
        EXPECT_EQ(screen.open(path),
                  (screen::Outcome{.focus = screen::Control::Command1,
                                   .announcement = "rivers \u2014 Pellucor, 2 questions"}));
        EXPECT_EQ(screen.view(), startView("rivers \u2014 Pellucor", 2));
        EXPECT_EQ(cues_.quizFolder, rivers);
    }
    press({N});
    const View before = screen.view();
    const std::optional<screen::Report> report = screen.open(rivers / "broken").report;
    ASSERT_TRUE(report);
    EXPECT_EQ(report->heading, "A quiz file cannot be opened.");
    EXPECT_NE(report->body.find("broken"), std::string::npos) << report->body;
    EXPECT_NE(report->body.find("The quiz on show stays."), std::string::npos);
    EXPECT_FALSE(report->closesProgram());
    EXPECT_EQ(screen.view(), before);
    // A file dropped that is no quiz is named, not the questions.txt beside it.
    const std::filesystem::path photo = rivers / "broken" / "photo.jpg";
    std::ofstream(photo, std::ios::binary) << std::string("\xFF\xD8\xFF\xE0\0JFIF", 9);
    const std::optional<screen::Report> notQuiz = screen.open(photo).report;
    ASSERT_TRUE(notQuiz);
    EXPECT_TRUE(notQuiz->body.starts_with("\"" + photo.string() + "\" is not a quiz"))
        << notQuiz->body;
    EXPECT_NE(notQuiz->body.find("questions.txt\" could not be read"), std::string::npos);
    EXPECT_EQ(screen.view(), before);
    press({N});
    EXPECT_EQ(screen.view().question, "Widest?");
}

// A table opens as a quiz of its own name, its answer cell whole and its
// reference in parentheses; F5 reads it again in its place, and Check Quiz
// names its rows.
TEST_F(ScreenTest, TableOpensReloadsAndChecksAsAQuiz) {
    Screen& screen = started();
    const QuizDirectory other;
    const std::filesystem::path table = other.path() / "rivers.csv";
    std::ofstream(table) << "Question;Answer;Source\nLongest?;Nile (6650 km);Atlas\nWidest?;\n";
    EXPECT_EQ(screen.open(table).report, std::nullopt);
    EXPECT_EQ(screen.view(), startView("rivers \u2014 Pellucor", 2));
    press({N, A});
    EXPECT_EQ(screen.view().answerWords, "Nile (6650 km)");
    EXPECT_EQ(screen.view().reference, "(Atlas)");
    press({N});
    std::ofstream(table) << "Question;Answer\nLongest?;Nile\nWidest?;Amazon\nDeepest?;Baikal\n";
    EXPECT_EQ(screen.perform(Action::Reload).report, std::nullopt);
    EXPECT_EQ(screen.view().question, "Widest?");
    EXPECT_EQ(screen.view().counter, " 2 / 3");
    std::ofstream(table) << "Question;Answer\nTwo;2\nOne;\n";
    EXPECT_EQ(screen.perform(Action::Reload).report, std::nullopt);
    const check::CheckSheet sheet = screen.checkSheet();
    ASSERT_EQ(sheet.findings.size(), 1U) << sheet.text;
    EXPECT_EQ(sheet.findings[0].place, "rivers.csv, line 3");
    EXPECT_TRUE(sheet.findings[0].problem.text().starts_with("Row 3, column 2, is empty"));
    EXPECT_EQ(sheet.findings[0].pair, 2); // the table's second question
    EXPECT_EQ(sheet.pairs[1].question.text(), "One");
}

TEST_F(ScreenTest, MissingQuizAtStartUpClosesTheProgram) {
    std::filesystem::remove(quiz_.path() / "questions.txt");
    screen_.emplace(Screen::Settings{quiz_.path()}, cues_);
    const std::optional<screen::Report> report = screen_->start(std::nullopt).report;
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->closesProgram());
    EXPECT_EQ(report->heading, "A quiz file cannot be opened.");
    for (const char* words : {"questions.txt", "Pellucor will now close."}) {
        EXPECT_NE(report->body.find(words), std::string::npos) << report->body;
    }
    EXPECT_EQ(screen::reportOf(std::bad_alloc(), screen::AfterReport::Close).heading,
              "Pellucor ran out of memory.");
}

// A quiz whose lines will not all show as written says so in the caption;
// Check Quiz names each line under its file's name, then lists the pairs.
TEST_F(ScreenTest, CheckerFindingsReachCaptionAndReport) {
    Screen& screen = started();
    EXPECT_EQ(screen.checkSheet().text.find("Error"), std::string::npos)
        << screen.checkSheet().text;
    quiz_.write("questions.txt", "First?\nSecond, with a comma?\nThird?\n");
    const screen::Outcome reloaded = screen.perform(screen::Action::Reload);
    EXPECT_EQ(reloaded.report, std::nullopt);
    EXPECT_EQ(screen.view().caption, "Pellucor (quiz has 1 error)");
    EXPECT_NE(reloaded.announcement.find("Check Quiz"), std::string::npos);
    const check::CheckSheet sheet = screen.checkSheet();
    const std::string& report = sheet.text;
    EXPECT_TRUE(report.starts_with("questions.txt\n  Error, line 2: The line shows as 2 entries"))
        << report;
    EXPECT_TRUE(report.ends_with("\n" + screen.pairsText())) << report;
    EXPECT_NE(screen.pairsText().find("4  Third?  \u2192  (no answer)\n"), std::string::npos)
        << screen.pairsText();
    EXPECT_EQ(sheet.summary,
              "4 questions, 3 answers (out of step from pair 3); 1 error and 2 warnings found.");
    ASSERT_FALSE(sheet.findings.empty());
    EXPECT_EQ(sheet.findings[0].severityWord, "Error");
    EXPECT_EQ(sheet.findings[0].place, "questions.txt, line 2");
    EXPECT_EQ(sheet.findings[0].pair, 2);
    ASSERT_EQ(sheet.pairs.size(), 4U);
    EXPECT_EQ(sheet.pairs[3].question.text(), "Third?");
    EXPECT_TRUE(sheet.pairs[3].answer.runs.empty());
}

struct Reload {
    const char* name;
    const char* questions; // the file as it is when F5 is pressed; nullptr: gone
    View shown;
    std::optional<screen::Control> focus{}; // NEXT's, back at the start texts
};

// F5 keeps the question on show where the quiz still has it.
TEST_F(ScreenTest, ReloadKeepsThePlaceWhereItStands) {
    const Reload table[] = {
        {"edited", "First?\nSecond edited?\nThird?\n",
         questionView("Second edited?", 2, "No reference at all")},
        {"grown",
         "First?\nSecond?\nThird?\nFourth?\n",
         {"Pellucor (quiz has 1 error)", "Second?", "No reference at all", "", " 2 / 4",
          "question 2 of 4", true, true}},
        {"shrunk", "First?\n", startView("Pellucor (quiz has 1 error)", 1),
         screen::Control::Command1},
        {"gone", nullptr, questionView("Second, with a comma?", 2, "No reference at all")},
    };
    for (const Reload& row : table) {
        SCOPED_TRACE(row.name);
        quiz_.write("questions.txt", Questions);
        Screen& screen = started();
        press({N, N, A});
        if (row.questions != nullptr) {
            quiz_.write("questions.txt", row.questions);
        } else {
            std::filesystem::remove(quiz_.path() / "questions.txt");
        }
        const screen::Outcome outcome = screen.perform(screen::Action::Reload);
        EXPECT_EQ(outcome.report.has_value(), row.questions == nullptr);
        EXPECT_EQ(screen.view(), row.shown);
        EXPECT_EQ(outcome.focus, row.focus);
    }
}

struct Return {
    const char* name;
    std::vector<Action> buttons; // before the place is kept
};

// A screen made again (the page loaded anew) comes back to the place another
// kept, with no cue, and goes on from there as the first would: through the
// same shuffled rounds too.
TEST_F(ScreenTest, ReturnsToAKeptPlace) {
    const Action S = Action::Shuffle;
    const Return table[] = {
        {"the start texts", {}},
        {"answer shown", {N, N, A}},
        {"after RESET", {N, N, N, R}},
        {"shuffled", {S, N, N}},
        {"shuffled, a round on, answer shown", {S, N, N, N, N, N, A}},
    };
    for (const Return& row : table) {
        SCOPED_TRACE(row.name);
        Screen& first = started();
        press(row.buttons);
        const screen::Place kept = first.place();
        std::vector<std::string> onwards;
        for (int i = 0; i < 4; ++i) {
            press({N});
            onwards.push_back(first.view().question);
        }
        RecordingCues quiet;
        Screen again(Screen::Settings{quiz_.path()}, quiet, std::mt19937(99));
        ASSERT_EQ(again.start(std::nullopt).report, std::nullopt);
        const screen::Outcome outcome = again.returnTo(kept);
        EXPECT_EQ(again.place(), kept);
        EXPECT_EQ(outcome.focus, screen::Control::Command1);
        EXPECT_TRUE(quiet.names.empty());
        for (const std::string& question : onwards) {
            EXPECT_EQ(again.perform(N).report, std::nullopt);
            EXPECT_EQ(again.view().question, question);
        }
    }
    Screen& screen = started();
    press({N});
    static_cast<void>(screen.returnTo({.position = 4}));
    EXPECT_EQ(screen.view(), startView("Pellucor", 3));
}

// An editor saving questions.txt in place, one step in each of the reader's
// waits, on a clock of the test's own: each step is the file as it then
// stands, stamped with that clock. The file was saved last long before.
class EditorSaving {
public:
    EditorSaving(std::filesystem::path file, std::vector<std::string> steps, bool endless)
        : file_(std::move(file)), steps_(std::move(steps)), endless_(endless) {}

    // The next step, if any is left.
    void step() {
        if (next_ == steps_.size() && endless_) {
            next_ = 0;
        }
        if (next_ < steps_.size()) {
            std::ofstream(file_, std::ios::binary | std::ios::trunc) << steps_[next_++];
            std::filesystem::last_write_time(file_, now_);
        }
    }

    // Waits of whole seconds, which every system keeps in a file's time.
    quiz::Settling settling() {
        return {.still = std::chrono::seconds(1),
                .now = [this] { return now_; },
                .wait =
                    [this](std::chrono::milliseconds time) {
                        now_ += time;
                        waited_ += time;
                        step();
                    }};
    }

    std::chrono::milliseconds waited() const { return waited_; }

private:
    std::filesystem::path file_;
    std::vector<std::string> steps_;
    bool endless_;
    std::size_t next_ = 0;
    std::filesystem::file_time_type now_ = std::chrono::floor<std::chrono::seconds>(
        std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    std::chrono::milliseconds waited_{0};
};

struct Saving {
    const char* name;
    std::vector<std::string> steps; // questions.txt as it stands after each
    bool endless = false;           // saved again and again, never still
};

// F5, or opening the quiz, while an editor saves it in place shows the quiz
// whole, old or new, and never one cut short: the files are read until they
// hold still, or the quiz on show stays with a word that they are being
// written. Once they are saved, F5 shows the new quiz in the same place.
TEST_F(ScreenTest, ReloadWhileTheQuizIsSavedInPlaceShowsItWhole) {
    const std::string saved = "First?\nSecond edited?\nThird?\nFourth?\n";
    const Saving table[] = {
        {"cut short, then written", {"", "First?\nSecond edited?\n", saved}},
        {"copied over", {"", saved}},
        {"written a line at a time",
         {"", "First?\n", "First?\nSecond edited?\n", "First?\nSecond edited?\nThird?\n", saved}},
        {"never still", {"", "First?\n", saved}, true},
    };
    const std::set<std::string> whole = {"question 2 of 3", "question 2 of 4"};
    const quiz::Settling usual;
    EXPECT_LE(usual.still * (usual.tries - 1), std::chrono::milliseconds(300)); // at the most
    for (const Saving& row : table) {
        for (std::size_t before = 0; before <= row.steps.size(); ++before) {
            for (const bool opened : {false, true}) {
                SCOPED_TRACE(std::string(row.name) + ", steps before: " + std::to_string(before) +
                             (opened ? ", opened" : ", F5"));
                quiz_.write("questions.txt", Questions);
                EditorSaving editor(quiz_.path() / "questions.txt", row.steps, row.endless);
                screen_.emplace(Screen::Settings{.programDirectory = quiz_.path(),
                                                 .settling = editor.settling()},
                                cues_, std::mt19937(7));
                ASSERT_EQ(screen_->start(std::nullopt).report, std::nullopt);
                press({N, N});
                for (std::size_t done = 0; done < before; ++done) {
                    editor.step();
                }
                const screen::Outcome outcome =
                    opened ? screen_->open(quiz_.path()) : screen_->perform(Action::Reload);
                const std::string shown = screen_->view().counterDescription;
                if (opened && !outcome.report) {
                    EXPECT_TRUE(shown == "question 0 of 3" || shown == "question 0 of 4") << shown;
                } else {
                    EXPECT_TRUE(whole.contains(shown)) << shown;
                }
                EXPECT_LE(editor.waited(), std::chrono::seconds(quiz::Settling{}.tries - 1));
                if (outcome.report) {
                    EXPECT_NE(outcome.report->body.find("questions.txt\" could not be read: it is "
                                                        "being written"),
                              std::string::npos)
                        << outcome.report->body;
                    EXPECT_FALSE(outcome.report->closesProgram());
                    EXPECT_TRUE(row.endless && before > 0);
                }
                if (!row.endless) {
                    quiz_.write("questions.txt", saved); // saved at last, long ago
                    std::filesystem::last_write_time(quiz_.path() / "questions.txt",
                                                     std::filesystem::file_time_type::clock::now());
                    EXPECT_EQ(screen_->perform(Action::Reload).report, std::nullopt);
                    EXPECT_EQ(screen_->view().counterDescription,
                              opened ? "question 0 of 4" : "question 2 of 4");
                }
            }
        }
    }
}

struct Step {
    const char* name;
    screen::Action action;
    screen::Request request;
    std::optional<screen::Control> focus;
    std::string announcement; // what a screen reader is told
};

// What follows each call, for a window to carry out: the focus moves to
// NEXT only when the start texts come back, and only a change is announced.
TEST_F(ScreenTest, EachCallSaysWhatFollows) {
    using screen::Request;
    Screen& screen = started();
    const std::optional<screen::Control> stays;
    const screen::Control next = screen::Control::Command1;
    const Step steps[] = {
        {"RESET before NEXT", Action::Reset, Request::None, stays, ""},
        {"NEXT", Action::Next, Request::None, stays, "Question 1 of 3: First?"},
        {"ANSWER", Action::Answer, Request::None, stays, "Answer: One (Ref 1)"},
        {"NEXT", Action::Next, Request::None, stays, "Question 2 of 3: Second, with a comma?"},
        {"ANSWER, no reference", Action::Answer, Request::None, stays,
         "Answer: No reference at all"},
        {"Reload, the place kept", Action::Reload, Request::None, stays, "Pellucor, 3 questions"},
        {"RESET", Action::Reset, Request::None, stays, "Question 1 of 3: First?"},
        {"Open Quiz", Action::OpenQuiz, Request::ChooseQuiz, stays, ""},
        {"Check Quiz", Action::CheckQuiz, Request::ShowCheck, stays, ""},
        {"Save as Web Page", Action::SaveWebPage, Request::SaveWebPage, stays, ""},
        {"About", Action::About, Request::ShowAbout, stays, ""},
        {"Shuffle on", Action::Shuffle, Request::None, next, "Pellucor, 3 questions"},
        {"Reload before NEXT", Action::Reload, Request::None, stays, "Pellucor, 3 questions"},
        {"Shuffle off", Action::Shuffle, Request::None, next, "Pellucor, 3 questions"},
    };
    bool shuffled = false;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const screen::Outcome outcome = screen.perform(step.action);
        EXPECT_EQ(outcome.report, std::nullopt);
        EXPECT_EQ(outcome.request, step.request);
        EXPECT_EQ(outcome.focus, step.focus);
        EXPECT_EQ(outcome.announcement, step.announcement);
        shuffled = shuffled != (step.action == Action::Shuffle);
        EXPECT_EQ(screen.shuffle(), shuffled);
        for (const Action entry : screen::ContextMenu) {
            EXPECT_EQ(screen.isChecked(entry), entry == Action::Shuffle && shuffled);
            EXPECT_EQ(screen::hasCheckMark(entry), entry == Action::Shuffle);
        }
        if (step.request == Request::ShowAbout) {
            EXPECT_EQ(outcome.text.find("Pellucor "), 0U) << outcome.text;
        } else if (step.request == Request::SaveWebPage) {
            EXPECT_EQ(outcome.text, "pellucor.html"); // the name to offer
        } else {
            EXPECT_EQ(outcome.text, "");
        }
    }
    // A quiz that cannot be read: its report says it all, and the focus stays.
    const screen::Outcome failed = screen.open(quiz_.path() / "no such quiz");
    ASSERT_TRUE(failed.report);
    EXPECT_EQ(failed, (screen::Outcome{.report = failed.report}));
    // The window's appearing says enough at start-up; NEXT has the focus.
    EXPECT_EQ(screen.start(std::nullopt), (screen::Outcome{.focus = next}));
}

struct CarryOut {
    const char* name;
    screen::Outcome outcome;
    std::vector<std::string> calls;
};

// Every window carries out an outcome in one order: the report (and nothing
// more after one that closes the program), the request, the view, the focus,
// the announcement.
TEST_F(ScreenTest, CarriesOutEachOutcomeInOneOrder) {
    using screen::Request;
    const screen::Report closes{
        .heading = "Closes.", .body = "", .after = screen::AfterReport::Close};
    const screen::Report keeps{
        .heading = "Keeps.", .body = "", .after = screen::AfterReport::KeepQuiz};
    const std::string start = "view: Pellucor";
    const CarryOut table[] = {
        {"nothing", {}, {start}},
        {"a report that closes",
         {.report = closes,
          .request = Request::ShowCheck,
          .focus = screen::Control::Command1,
          .announcement = "Said."},
         {"report: Closes.", "close"}},
        {"a report that keeps the quiz", {.report = keeps}, {"report: Keeps.", start}},
        {"everything",
         {.request = Request::ChooseQuiz,
          .focus = screen::Control::Command1,
          .announcement = "Said."},
         {"ask for quiz: " + quiz_.path().filename().string(), start, "focus: Command1",
          "announce: Said."}},
        {"Check Quiz", {.request = Request::ShowCheck}, {"check: 2 findings", start}},
        {"About", {.request = Request::ShowAbout}, {"text: About Pellucor", start}},
        {"Save as Web Page",
         {.request = Request::SaveWebPage, .text = "quiz.html"},
         {"Save as Web Page: quiz.html", start}},
        {"Save Quiz As",
         {.request = Request::SaveQuiz, .text = "quiz.csv"},
         {"Save Quiz As: quiz.csv", start}},
    };
    const Screen& screen = started();
    for (const CarryOut& row : table) {
        SCOPED_TRACE(row.name);
        RecordingWindow window;
        screen.carryOut(row.outcome, window);
        EXPECT_EQ(window.calls, row.calls);
    }
}

// A key or a menu entry presses a button as a click would, and shows it
// pressed; a disabled button's key does nothing at all.
TEST_F(ScreenTest, PressRunsWhatCanBePressedNow) {
    Screen& screen = started();
    const struct {
        Action action;
        std::vector<std::string> calls;
        std::vector<std::string> cues;
    } table[] = {
        {Action::Reset, {}, {}},
        {Action::Answer, {}, {}},
        {Action::Next,
         {"pressed: Command1", "view: First?", "announce: Question 1 of 3: First?"},
         {Laser}},
        {Action::Answer,
         {"pressed: Command3", "view: First?", "announce: Answer: One (Ref 1)"},
         {Chimes}},
        {Action::About, {"text: About Pellucor", "view: First?"}, {}},
    };
    for (const auto& [action, calls, cues] : table) {
        SCOPED_TRACE(screen::actionName(action));
        cues_ = RecordingCues{};
        EXPECT_EQ(screen.canPress(action), !calls.empty());
        RecordingWindow window;
        screen.press(action, window);
        EXPECT_EQ(window.calls, calls);
        EXPECT_EQ(cues_.names, cues);
    }
}

// The screen's state points into its deck; a copy or a move would leave it
// pointing at the one it came from.
static_assert(!std::is_copy_constructible_v<Screen> && !std::is_move_constructible_v<Screen>);

TEST(KeyMap, NamesEveryKeyOfAnAction) {
    EXPECT_EQ(screen::keyWords(screen::Action::Next), "N, or Right arrow outside the text boxes");
    EXPECT_EQ(screen::keyWords(screen::Action::OpenQuiz), "Ctrl+O");
    EXPECT_NE(
        screen::controlWords(screen::Control::Image1).description.find("Shift+F10 or the Menu key"),
        std::string::npos);
    EXPECT_EQ(screen::controlWords(screen::Control::Command3).description,
              "Show the answer and its reference (A, or Down arrow outside the text boxes)");
    for (const screen::Action action : screen::ContextMenu) {
        EXPECT_FALSE(screen::actionName(action).empty());
    }
}

screen::KeyPress typed(std::string text, std::string place = "") {
    return {.text = std::move(text), .place = std::move(place)};
}

// Each key of the map by the letter typed, or by its place where the layout
// types a letter of another script than Latin; a window fills the press
// from its own event, and a scan code names the place.
TEST(KeyMap, EachKeyByLetterOrPlace) {
    const struct {
        const char* name;
        screen::KeyPress press;
        std::optional<Action> action;
    } table[] = {
        {"US", typed("n", "KeyN"), Action::Next},
        {"US, no place known", typed("r"), Action::Reset},
        {"Caps Lock", typed("N", "KeyN"), Action::Next},
        {"Hebrew", typed("\u05DE", "KeyN"), Action::Next},
        {"Hebrew resh in R's place", typed("\u05E8", "KeyR"), Action::Reset},
        {"Russian", typed("\u0442", "KeyN"), Action::Next},
        {"Russian ka in R's place", typed("\u043A", "KeyR"), Action::Reset},
        {"Greek", typed("\u03B1", "KeyA"), Action::Answer},
        {"Turkish-F dotless i in R's place", typed("\u0131", "KeyR"), std::nullopt},
        {"Turkish-F r elsewhere", typed("r", "KeyI"), Action::Reset},
        {"BEPO apostrophe in N's place", typed("'", "KeyN"), std::nullopt},
        {"BEPO n elsewhere", typed("n", "KeySemicolon"), Action::Next},
        {"French q in A's place", typed("q", "KeyA"), std::nullopt},
        {"French a in Q's place", typed("a", "KeyQ"), Action::Answer},
        {"Arabic digit", typed("\u0661", "KeyN"), std::nullopt},
        {"Ctrl+O, Hebrew", {.text = "\u05DD", .place = "KeyO", .ctrl = true}, Action::OpenQuiz},
        {"Ctrl+N", {.text = "n", .place = "KeyN", .ctrl = true}, std::nullopt},
        {"Shift+N", {.text = "N", .place = "KeyN", .shift = true}, std::nullopt},
        {"IME composing", {.text = "n", .place = "KeyN", .composing = true}, std::nullopt},
        {"IME's own key", typed("Process", "KeyN"), std::nullopt},
        {"a box keeps its arrows", {.text = "ArrowRight", .inBox = true}, std::nullopt},
        {"a box keeps Home", {.text = "Home", .inBox = true}, std::nullopt},
        {"but not the letters", {.text = "n", .place = "KeyN", .inBox = true}, Action::Next},
        {"Right arrow on a button", typed("ArrowRight", "ArrowRight"), Action::Next},
        {"Home", typed("Home", "Home"), Action::Reset},
        {"F5", typed("F5", "F5"), Action::Reload},
    };
    for (const auto& [name, press, action] : table) {
        EXPECT_EQ(screen::actionOfKey(press), action) << name;
    }
    EXPECT_EQ(screen::placeOfScanCode(0x31), "KeyN");
    EXPECT_EQ(screen::placeOfScanCode(0x13), "KeyR");
    EXPECT_EQ(screen::placeOfScanCode(0x1E), "KeyA");
    EXPECT_EQ(screen::placeOfScanCode(0x02), "");
    // The menu's keys, in a text box too; F10 alone is not one.
    EXPECT_TRUE(screen::opensMenu({.text = "F10", .shift = true, .inBox = true}));
    EXPECT_TRUE(screen::opensMenu(typed("ContextMenu")));
    EXPECT_FALSE(screen::opensMenu(typed("F10")));
    EXPECT_FALSE(screen::opensMenu({.text = "F10", .ctrl = true, .shift = true}));
}

// Save Quiz As saves in the form picked: a name without an ending takes the
// form's; a folder's name drops the ending of the name offered.
TEST(SaveQuizAs, SavesInTheFormPicked) {
    const auto& [csv, tsv, html, folder] = screen::openwords::SavedTypes;
    const struct {
        const char* named;
        screen::openwords::SavedType chosen;
        const char* saved;
    } table[] = {
        {"rivers", csv, "rivers.csv"},     {"rivers", html, "rivers.html"},
        {"rivers.tsv", csv, "rivers.tsv"}, {"rivers.csv", folder, "rivers"},
        {"rivers.TSV", folder, "rivers"},  {"rivers.v2", folder, "rivers.v2"},
        {"rivers", folder, "rivers"},      {"rivers", tsv, "rivers.tsv"},
    };
    for (const auto& [named, chosen, saved] : table) {
        EXPECT_EQ(screen::openwords::savedPath(named, chosen), saved)
            << named << ", " << chosen.words;
    }
}

} // namespace
