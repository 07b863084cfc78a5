#pragma once

#include "controls.h"
#include "quizfolder.h"
#include "report.h"

#include "quiz/quizdeck.h"
#include "quiz/quizstate.h"

#include <filesystem>
#include <optional>
#include <random>
#include <string>

class CueService;

namespace screen {

// What the window shows, as plain UTF-8 text: every box already cut to the
// display limit. NEXT is always enabled.
struct View {
    std::string caption;            // "Pellucor", or "rivers — Pellucor"
    std::string text1;              // question
    std::string text2;              // answer words
    std::string text3;              // reference
    std::string text4;              // counter, " 4 / 120"
    std::string counterDescription; // "question 4 of 120", for a screen reader
    bool resetEnabled = false;
    bool answerEnabled = false;

    bool operator==(const View&) const = default;
};

// The window's behaviour with no window toolkit: the quiz on show, what each
// control shows, and what each command does. A window builds its controls,
// hands every click, key and dropped or chosen quiz to its Screen, and then
// draws view(); when a call returns a Report, it shows it in a modal box, and
// ends the program after one whose `closesProgram` is set.
//
// The quiz state points into the deck the screen holds, so a Screen stays
// where it was made: it can be neither copied nor moved.
class Screen {
public:
    struct Settings {
        std::filesystem::path programDirectory; // where the program's own quiz lies
        bool shuffle = false;                   // each round in an order of its own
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
    // none: the one beside the program) and shows its start texts. A quiz
    // that cannot be read gives a report that closes the program.
    [[nodiscard]] std::optional<Report> start(const std::optional<std::filesystem::path>& path);

    // A command: the button's cue starts first, then the quiz moves, then the
    // texts change. A command of a disabled button does nothing. A failure
    // (running out of memory) gives a report that closes the program.
    [[nodiscard]] std::optional<Report> run(Button button);

    // Opens the quiz `path` stands for in place of the one on show, as at
    // start-up. One that cannot be read is reported, and the quiz on show
    // stays.
    [[nodiscard]] std::optional<Report> open(const std::filesystem::path& path);

    // Reads the quiz on show again. The question on show stays on show
    // where it still exists; otherwise the quiz starts again. One that cannot
    // be read is reported, and the quiz on show stays.
    [[nodiscard]] std::optional<Report> reload();

    // Switches shuffled rounds on or off, and starts the quiz again.
    void setShuffle(bool shuffle);
    bool shuffle() const { return settings_.shuffle; }
    const Settings& settings() const { return settings_; }

    const View& view() const { return view_; }

    // What a screen reader should say after the last call that changed the
    // quiz on show: "Question 4 of 120: Which planet is the largest?".
    // Nothing after a call that gave a report, which is read as a dialog of
    // its own, and left the quiz as it was.
    const std::string& announcement() const { return announcement_; }

    // What the quiz checker found in the files of the quiz on show, as they
    // were read for it: the findings under their file's name, each with its
    // line, what will show and the fix; a summary; then pairsText(). Text a
    // teacher can read and copy.
    std::string checkReport() const;

    // Each question of the quiz on show with the answer it gets, numbered,
    // one pair a line, then the answers that are never shown.
    std::string pairsText() const;

    // The folder of the quiz on show, where an Open dialog starts.
    const std::filesystem::path& quizFolder() const { return folder_; }

private:
    [[nodiscard]] std::optional<Report> openQuiz(const std::filesystem::path& path,
                                                 AfterReport afterFailure);
    void show(LoadedQuiz quiz);
    quiz::QuizState newState();
    void showStartTexts();
    void next();
    void reset();
    void answer();
    void showQuestion(const std::string& question);
    void showAnswer();
    void showProgress();
    void announceQuiz();
    void checkForErrors();

    Settings settings_;
    CueService& cues_;
    std::mt19937 random_; // where each shuffled state draws its rounds from
    quiz::QuizDeck deck_;
    quiz::QuizState state_{deck_}; // points into deck_
    std::filesystem::path folder_;
    check::CheckReport check_; // of the quiz on show
    std::string caption_;      // without the checker's note
    int errors_ = 0;           // the checker's, in the quiz on show
    bool answerShown_ = false;
    View view_;
    std::string announcement_;
};

} // namespace screen
