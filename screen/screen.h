#pragma once

#include "controls.h"
#include "quizfolder.h"
#include "report.h"
#include "window.h"

#include "quiz/direction.h"
#include "quiz/quizdeck.h"
#include "quiz/quizsource.h"
#include "quiz/quizstate.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>

class CueService;

namespace screen {

// What the window shows, as plain UTF-8 text: every box already cut to the
// display limit. NEXT is always enabled.
struct View {
    std::string caption;            // "Pellucor", or "rivers — Pellucor"
    std::string question;           // shown in Text1
    std::string answerWords;        // Text2
    std::string reference;          // Text3
    std::string counter;            // Text4, " 4 / 120"
    std::string counterDescription; // "question 4 of 120", for a screen reader
    bool resetEnabled = false;
    bool answerEnabled = false;

    // Which way a box reads, and the side its text starts at: Text1 to Text3
    // each by its text's first letter that has a direction (quiz::directionOf),
    // Text4's counter from the left.
    quiz::Direction direction(Control box) const;

    bool operator==(const View&) const = default;
};

// What a window is asked to do after a call, besides drawing view().
enum class Request {
    None,
    ChooseQuiz,  // offer its Open dialog, then open() what the user chose
    ShowCheck,   // show checkSheet(), what the checker finds, in a dialog to read and copy
    ShowAbout,   // show Outcome::text in the About box
    SaveWebPage, // ask where to save, offering the file name Outcome::text, then saveAs()
    SaveQuiz,    // the same for the quiz itself: a table, the two files or a page
};

// What follows a call, which carryOut carries out in a window in this order:
// show the report (and end the program after one that closes it), carry out
// the request, draw view(), give `focus` the keyboard focus, and hand the
// announcement to the screen reader.
struct Outcome {
    std::optional<Report> report{};
    Request request = Request::None;
    std::optional<Control> focus{}; // none: the focus stays where it is
    std::string announcement{};     // what a screen reader says; empty: nothing
    std::string text{};             // for ShowAbout, SaveWebPage and SaveQuiz

    bool operator==(const Outcome&) const = default;
};

// Where the quiz on show stands, for a window that is made again (a page
// loaded anew) to come back to: shuffled or not, with the seed its rounds
// are drawn from, the round and the position in it, and whether the answer
// shows.
struct Place {
    bool shuffle = false;
    std::uint32_t seed = 0;
    int round = 0;    // rounds completed, counted from 0
    int position = 0; // 0: the start texts
    bool answerShown = false;

    bool operator==(const Place&) const = default;
};

// The window's behaviour with no window toolkit: the quiz on show, what each
// control shows, what each command does and what follows it. A window builds
// its controls, hands every click, key, menu action and dropped or chosen
// quiz to its Screen, and has the Screen carry out the Outcome through the
// window's verbs (window.h).
//
// The quiz state points into the deck the screen holds, so a Screen stays
// where it was made: it can be neither copied nor moved.
class Screen {
public:
    // Writes `out`: the program's web page with the quiz `quiz` in it, or a
    // report of why it could not, with nothing written.
    using PageWriter = std::function<std::optional<Report>(
        const std::filesystem::path& programDirectory, const quiz::QuizSource& quiz,
        const std::filesystem::path& out, AfterReport afterFailure)>;

    // Writes `out`: the quiz `quiz`, read as `deck`, in the form out's name
    // asks for, or a report of why it could not, or of what it wrote
    // otherwise than shown.
    using QuizWriter = std::function<std::optional<Report>(
        const std::filesystem::path& programDirectory, const quiz::QuizSource& quiz,
        const quiz::QuizDeck& deck, const std::filesystem::path& out, AfterReport afterFailure)>;

    struct Settings {
        std::filesystem::path programDirectory; // where the program's own quiz lies
        bool shuffle = false;                   // each round in an order of its own
        PageWriter writePage{};                 // none: Save as Web Page is reported as missing
        QuizWriter writeQuiz{};                 // none: Save Quiz As is reported as missing
        std::string pageName{};                 // the web page's file name, when it runs as one
        quiz::Settling settling{};              // how a quiz being saved is waited for
    };

    Screen(Settings settings, CueService& cues);
    // Shuffled rounds drawn from `random`, for tests.
    Screen(Settings settings, CueService& cues, std::mt19937 random);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    Screen(Screen&&) = delete;
    Screen& operator=(Screen&&) = delete;
    ~Screen() = default;

    // Start-up: reads the quiz `path` stands for (a folder or a file in it;
    // none: the one beside the program) and shows its start texts, NEXT
    // focused. A quiz that cannot be read gives a report that closes the
    // program. The window's appearing says enough: nothing is announced.
    [[nodiscard]] Outcome start(const std::optional<std::filesystem::path>& path);
    // Start-up on a quiz handed over as bytes, as the web page's own.
    [[nodiscard]] Outcome start(quiz::QuizSource source);

    // Anything the user asks for. A button's command starts its cue first,
    // then moves the quiz, then changes the texts; the command of a disabled
    // button does nothing, and a failure in one (running out of memory)
    // gives a report that closes the program. Reload reads the quiz on show
    // again, keeping the question on show where it still exists; Shuffle
    // switches shuffled rounds on or off and starts the quiz again. Open
    // Quiz, Check Quiz and About ask the window for a dialog.
    [[nodiscard]] Outcome perform(Action action);

    // Carries out `outcome` in `window`, in the one order every window
    // follows: the report (and, after one that closes the program, nothing
    // more), the request, the view, the focus, the announcement.
    void carryOut(const Outcome& outcome, Window& window) const;

    // Whether `action` can be run now: a button's only while it is enabled.
    bool canPress(Action action) const;

    // A key's or the menu's action, as if its button were pressed: nothing
    // while it cannot be; else a button looks pressed, and the action runs
    // and is carried out.
    void press(Action action, Window& window);

    // Opens the quiz `path` stands for in place of the one on show, as at
    // start-up. One that cannot be read is reported, and the quiz on show
    // stays.
    [[nodiscard]] Outcome open(const std::filesystem::path& path);
    // Opens a quiz handed over as bytes, as one the user chose in a browser.
    [[nodiscard]] Outcome open(quiz::QuizSource source);
    // The quiz on show, handed over again (as F5 does where the files are
    // read elsewhere): shown as Reload shows it, keeping the place.
    [[nodiscard]] Outcome reopen(quiz::QuizSource source);

    // Writes `out`: the program as one web page with the quiz on show in it
    // (shell/webpage.h), as it was read for the window. A quiz or page that cannot be read or
    // written is reported, and nothing is written; the quiz on show stays.
    [[nodiscard]] Outcome saveWebPage(const std::filesystem::path& out) const;

    // Writes `out` as Save Quiz As chose it: the web page for a name that
    // ends in .html, else the quiz on show in the form the name asks for
    // (quiz::savedFormOf), as it was read for the window.
    [[nodiscard]] Outcome saveAs(const std::filesystem::path& out) const;

    // The quiz on show as a table, as Save Quiz As writes a .csv file.
    std::string quizTable() const;

    bool shuffle() const { return settings_.shuffle; }

    // Where the quiz on show stands.
    Place place() const;
    // Back at `place`, as place() gave it on the same quiz, with no cue: the
    // question on show (and its answer) announced, NEXT focused. A place the
    // quiz on show lacks leaves the start texts.
    [[nodiscard]] Outcome returnTo(const Place& place);
    // Whether the check mark of the menu entry of `action` (hasCheckMark) is
    // on: Shuffle's while each round is shuffled.
    bool isChecked(Action action) const;

    // The program runs as the web page `pageName`, which About speaks of.
    void nameThePage(std::string pageName) { settings_.pageName = std::move(pageName); }

    const View& view() const { return view_; }

    // What the quiz checker found in the files of the quiz on show, as they
    // were read for it, as the Check Quiz dialog shows it: the summary, the
    // findings as a list and the pairs as a table; and as text a teacher can
    // read and copy (the findings under their file's name, each with its
    // line, what will show and the fix; a summary; then pairsText()).
    check::CheckSheet checkSheet() const;

    // Each question of the quiz on show with the answer it gets, numbered,
    // one pair a line, then the answers that are never shown.
    std::string pairsText() const;

    // The folder of the quiz on show, where an Open dialog starts; empty
    // for one handed over as bytes.
    const std::filesystem::path& quizFolder() const { return source_.folder; }

    // The files of the quiz on show, as they were read for it.
    const quiz::QuizSource& quizSource() const { return source_; }

private:
    using Reading = std::function<quiz::QuizSource()>;
    [[nodiscard]] Outcome openQuiz(const Reading& read, std::optional<std::filesystem::path> from,
                                   AfterReport afterFailure);
    [[nodiscard]] Outcome command(Action button);
    [[nodiscard]] Outcome reload(const Reading& read);
    [[nodiscard]] Outcome switchShuffle();
    [[nodiscard]] Outcome changed() const;
    [[nodiscard]] Outcome startedAgain() const;
    void show(LoadedQuiz quiz, std::optional<std::filesystem::path> from);
    quiz::QuizState newState();
    void showStartTexts();
    void next();
    void stepNext();
    void reset();
    void answer();
    void showQuestion(const std::string& question);
    void showAnswer();
    void showProgress();
    void announceQuiz();
    void checkForErrors();
    int errorCount() const; // the checker's, in the quiz on show

    Settings settings_;
    CueService& cues_;
    std::mt19937 random_; // where each shuffled state draws its rounds from
    quiz::QuizDeck deck_;
    quiz::QuizState state_{deck_};              // points into deck_
    std::uint32_t seed_ = 0;                    // of the shuffled rounds of state_
    int round_ = 0;                             // rounds of state_ completed
    quiz::QuizSource source_;                   // the files of the quiz on show
    std::optional<std::filesystem::path> from_; // what was opened to show it, read again by F5
    check::CheckReport check_;                  // of the quiz on show
    std::string caption_;                       // without the checker's note
    bool answerShown_ = false;
    View view_;
    std::string announcement_;
};

} // namespace screen
