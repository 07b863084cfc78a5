/*
 * Screen holds the quiz on show (deck, source, checker's report and walk state) and turns each
 * user action into an Outcome, which carryOut then applies to a Window. perform either runs a
 * button command, returns a Request for the window to act on, reloads, or toggles shuffling.
 * Loading goes through openQuiz or reload, which read the whole quiz before anything on show is
 * replaced. showStartTexts, showQuestion and showAnswer keep view_, announcement_ and answerShown_
 * in step. place and returnTo record a position and rebuild it from the shuffle seed and the count
 * of rounds.
 */
#include "screen.h"

#include "check/checkreport.h"
#include "quiz/displaytext.h"
#include "quiz/quizsource.h"
#include "quiz/quizwriting.h"
#include "quiz/text.h"
#include "sound/cues.h"
#include "sound/cueservice.h"

#include <utility>

namespace screen {

// Each text box takes the writing direction of its current text; every other control is left to
// right.
quiz::Direction View::direction(Control box) const {
    switch (box) {
    case Control::Text1:
        return quiz::directionOf(question);
    case Control::Text2:
        return quiz::directionOf(answerWords);
    case Control::Text3:
        return quiz::directionOf(reference);
    default:
        return quiz::Direction::LeftToRight;
    }
}

// Seeds from random_device; the other constructor takes its generator as given, so with a fixed
// seed its shuffles repeat.
Screen::Screen(Settings settings, CueService& cues)
    : Screen(std::move(settings), cues, std::mt19937(std::random_device{}())) {
}

Screen::Screen(Settings settings, CueService& cues, std::mt19937 random)
    : settings_(std::move(settings)), cues_(cues), random_(random) {
}

namespace {

namespace fs = std::filesystem;

} // namespace

Outcome Screen::start(const std::optional<fs::path>& path) {
    // With no path, the program's own directory is read, where its own quiz lies.
    const fs::path from = path.value_or(settings_.programDirectory);
    Outcome outcome = openQuiz(
        [&] { return quiz::readSource(from, settings_.programDirectory, settings_.settling); },
        from, AfterReport::Close);
    // The Outcome of start-up carries no announcement, unlike the one from open.
    outcome.announcement.clear();
    return outcome;
}

Outcome Screen::start(quiz::QuizSource source) {
    // A source given whole has no path to read again, so from_ stays empty and Reload reuses the
    // stored source.
    Outcome outcome = openQuiz([&] { return std::move(source); }, std::nullopt, AfterReport::Close);
    outcome.announcement.clear();
    return outcome;
}

// A failure here keeps the quiz on show, whereas the same failure in start closes the program.
Outcome Screen::open(const fs::path& path) {
    return openQuiz(
        [&] { return quiz::readSource(path, settings_.programDirectory, settings_.settling); },
        path, AfterReport::KeepQuiz);
}

Outcome Screen::open(quiz::QuizSource source) {
    return openQuiz([&] { return std::move(source); }, std::nullopt, AfterReport::KeepQuiz);
}

Outcome Screen::reopen(quiz::QuizSource source) {
    // Goes through reload, so the place is kept where it still stands, rather than starting over
    // as open does.
    return reload([&] { return std::move(source); });
}

// A failure that is not the quiz's (running out of memory, say) ends the
// program, like one at start-up.
Outcome Screen::perform(Action action) {
    try {
        switch (action) {
        case Action::Next:
        case Action::Reset:
        case Action::Answer:
            return command(action);
        case Action::OpenQuiz:
            return {.request = Request::ChooseQuiz};
        case Action::Reload:
            // A quiz opened from a path is read from disk again; one given as a source reloads its
            // stored copy and so shows the same contents.
            if (from_) {
                return reload([this] {
                    return quiz::readSource(*from_, settings_.programDirectory, settings_.settling);
                });
            }
            return reload([this] { return source_; });
        case Action::Shuffle:
            return switchShuffle();
        case Action::CheckQuiz:
            return {.request = Request::ShowCheck};
        case Action::SaveWebPage:
            return {.request = Request::SaveWebPage, .text = webPageFileName(source_.title)};
        case Action::SaveQuiz:
            return {.request = Request::SaveQuiz, .text = quizFileName(source_.title)};
        case Action::About:
            return {.request = Request::ShowAbout,
                    .text = settings_.pageName.empty()
                                ? aboutText(PELLUCOR_VERSION, settings_.programDirectory)
                                : pageAboutText(PELLUCOR_VERSION, settings_.pageName)};
        }
        // Reached only for an Action outside the named ones, and then nothing happens.
        return {};
    } catch (const std::exception& error) {
        // Cleared so that a later changed() does not repeat an announcement from before the
        // failure.
        announcement_.clear();
        return {.report = reportOf(error, AfterReport::Close)};
    }
}

void Screen::carryOut(const Outcome& outcome, Window& window) const {
    // The report is shown first; a report that closes the program ends here, with nothing else
    // drawn.
    if (outcome.report) {
        window.showReport(*outcome.report);
        if (outcome.report->closesProgram()) {
            window.close();
            return;
        }
    }
    switch (outcome.request) {
    case Request::None:
        break;
    case Request::ChooseQuiz:
        // Passes the current quiz's folder to the window.
        window.askForQuiz(source_.folder);
        break;
    case Request::ShowCheck:
        window.showCheck(checkSheet());
        break;
    case Request::SaveWebPage:
        window.askWhereToSave(look::Dialog::SaveWebPage, outcome.text);
        break;
    case Request::SaveQuiz:
        window.askWhereToSave(look::Dialog::SaveQuiz, outcome.text);
        break;
    case Request::ShowAbout:
        window.showText(look::Dialog::About, outcome.text);
        break;
    }
    // The view is shown after every outcome, even one that changed nothing; the focus and then the
    // announcement follow it.
    window.showView(view_);
    if (outcome.focus) {
        window.focus(*outcome.focus);
    }
    if (!outcome.announcement.empty()) {
        window.announce(outcome.announcement);
    }
}

bool Screen::isChecked(Action action) const {
    // Only Shuffle shows as checked, and only while shuffling is on.
    return action == Action::Shuffle && settings_.shuffle;
}

bool Screen::canPress(Action action) const {
    switch (action) {
    case Action::Reset:
        // Reset and Answer follow the enabled state of their buttons; every other action can
        // always be pressed.
        return view_.resetEnabled;
    case Action::Answer:
        return view_.answerEnabled;
    default:
        return true;
    }
}

void Screen::press(Action action, Window& window) {
    // A disabled button neither shows the pressed look nor acts.
    if (!canPress(action)) {
        return;
    }
    // Every button bound to the action shows the pressed look before the action runs.
    for (const ButtonControl& button : Buttons) {
        if (button.action == action) {
            window.showPressed(button.control);
        }
    }
    carryOut(perform(action), window);
}

// What a change that leaves the focus where it is says.
Outcome Screen::changed() const {
    // Repeats whatever showQuestion, showAnswer or announceQuiz last set.
    return {.announcement = announcement_};
}

// Back at the start texts, NEXT is the one way on.
Outcome Screen::startedAgain() const {
    return {.focus = Control::Command1, .announcement = announcement_};
}

// The quiz is read whole before it takes the place of the one on show, so a
// quiz that cannot be read leaves that one as it was.
Outcome Screen::openQuiz(const Reading& read, std::optional<fs::path> from,
                         AfterReport afterFailure) {
    try {
        // read() and loadQuiz may throw before show is reached, and show alone replaces the deck,
        // source and state.
        show(loadQuiz(read()), std::move(from));
        return startedAgain();
    } catch (const std::exception& error) {
        announcement_.clear();
        return {.report = reportOf(error, afterFailure)};
    }
}

void Screen::show(LoadedQuiz quiz, std::optional<fs::path> from) {
    deck_ = std::move(quiz.deck);
    source_ = std::move(quiz.source);
    // A path is kept so that Reload reads from it again.
    from_ = std::move(from);
    check_ = std::move(quiz.check);
    // Built after deck_ is replaced, because the state refers to deck_.
    state_ = newState();
    caption_ = quizCaption(source_.title);
    // A quiz folder of its own may carry its own cues.
    cues_.setQuizFolder(source_.title.empty() ? fs::path() : source_.folder);
    showStartTexts();
    checkForErrors();
    announceQuiz();
}

// Before the first NEXT there is no place to keep, and the start texts stay
// with the focus where it is.
Outcome Screen::reload(const Reading& read) {
    // An empty file list means no quiz has been shown yet.
    if (source_.files.empty()) {
        return {}; // nothing on show yet
    }
    try {
        LoadedQuiz quiz = loadQuiz(read());
        // The old count and whether NEXT has been pressed are taken before deck_ is replaced.
        const int previousCount = deck_.questionCount;
        const bool underWay = state_.position() > 0;
        deck_ = std::move(quiz.deck); // in place: the state still points at it
        source_ = std::move(quiz.source);
        check_ = std::move(quiz.check);
        // The state judges from the old count whether its place still holds in the new deck; if
        // so, the same position is shown again, with its answer if that was showing.
        const bool placeStands = state_.placeStands(previousCount);
        if (placeStands) {
            // showQuestion clears answerShown_, so it is saved first.
            const bool answerWasShown = answerShown_;
            showQuestion(state_.question());
            if (answerWasShown) {
                showAnswer();
            }
        } else {
            state_ = newState();
            showStartTexts();
        }
        checkForErrors();
        announceQuiz();
        // The focus moves to NEXT only when a quiz under way had to start over; otherwise it stays
        // where it is.
        return placeStands || !underWay ? changed() : startedAgain();
    } catch (const std::exception& error) {
        announcement_.clear();
        return {.report = reportOf(error, AfterReport::KeepQuiz)};
    }
}

Outcome Screen::switchShuffle() {
    settings_.shuffle = !settings_.shuffle;
    state_ = newState();
    showStartTexts();
    announceQuiz(); // the quiz starts again, as when it was opened
    return startedAgain();
}

quiz::QuizState Screen::newState() {
    // The count of rounds restarts with every new walk.
    round_ = 0;
    if (settings_.shuffle) {
        // The seed is kept so that place() can record it and returnTo can rebuild the same order.
        seed_ = random_();
        return {deck_, std::mt19937(seed_)};
    }
    return quiz::QuizState(deck_);
}

Place Screen::place() const {
    return {.shuffle = settings_.shuffle,
            .seed = seed_,
            .round = round_,
            .position = state_.position(),
            .answerShown = answerShown_};
}

// The rounds are walked again from their seed, which takes a moment only
// for a place no one reaches by pressing NEXT.
Outcome Screen::returnTo(const Place& place) {
    // Caps the replay below.
    constexpr long MostSteps = 1'000'000;
    settings_.shuffle = place.shuffle;
    state_ =
        place.shuffle ? quiz::QuizState(deck_, std::mt19937(place.seed)) : quiz::QuizState(deck_);
    seed_ = place.seed;
    round_ = 0;
    showStartTexts();
    // Steps to replay: round 2 at position 3 in a 10-question deck gives 2 × 10 + 3 = 23.
    const long steps = static_cast<long>(place.round) * deck_.questionCount + place.position;
    // Position 0 (before the first NEXT), any place outside the deck, or a replay over MostSteps
    // leaves the start texts on show.
    if (place.position < 1 || place.position > deck_.questionCount || place.round < 0 ||
        steps > MostSteps) {
        return startedAgain();
    }
    // stepNext counts a round at each wrap, and the same seed gives the same order, so the loop
    // stops on the recorded round and position.
    while (round_ < place.round || state_.position() != place.position) {
        stepNext();
    }
    // Enabled as next() enables them, since this place lies past the first NEXT.
    view_.resetEnabled = true;
    view_.answerEnabled = true;
    showQuestion(state_.question());
    if (place.answerShown) {
        showAnswer();
    }
    return {.focus = Control::Command1, .announcement = announcement_};
}

// Until the first NEXT there is no question to reset to or answer.
void Screen::showStartTexts() {
    view_.question = look::ProgramTitle;
    view_.answerWords = "Press Next to Begin";
    view_.reference = "Press Answer to Show Answers";
    showProgress();
    // Disabled so that Reset and Answer do nothing before the first question.
    view_.resetEnabled = false;
    view_.answerEnabled = false;
    answerShown_ = false;
}

// The command of a disabled button does nothing.
Outcome Screen::command(Action button) {
    // Checked here too, because perform reaches command without going through press.
    if (!canPress(button)) {
        return {};
    }
    if (button == Action::Next) {
        next();
    } else if (button == Action::Reset) {
        reset();
    } else {
        answer();
    }
    return changed();
}

void Screen::next() {
    cues_.playCue(cue::Next);
    view_.resetEnabled = true;
    view_.answerEnabled = true;
    stepNext();
    showQuestion(state_.question());
}

// A step past the last question starts a round.
void Screen::stepNext() {
    const int before = state_.position();
    state_.stepNext();
    // A position that did not move past the one before means a wrap: 10 to 1 in a 10-question deck
    // adds a round.
    if (state_.position() <= before) {
        ++round_;
    }
}

void Screen::reset() {
    cues_.playCue(cue::Reset);
    // The text that restart returns is shown as a fresh question, with its answer hidden.
    showQuestion(state_.restart());
}

void Screen::answer() {
    cues_.playCue(cue::Answer);
    showAnswer();
}

void Screen::showQuestion(const std::string& question) {
    view_.question = quiz::displayText(question);
    view_.answerWords.clear();
    view_.reference.clear();
    answerShown_ = false;
    showProgress();
    // For example "Question 3 of 12: " followed by the question as shown.
    announcement_ = "Question " + std::to_string(state_.position()) + " of " +
                    std::to_string(deck_.questionCount) + ": " + view_.question;
}

void Screen::showAnswer() {
    const quiz::AnswerParts parts = state_.splitAnswer();
    view_.answerWords = quiz::displayText(parts.answerText);
    view_.reference = quiz::displayText(parts.referenceText);
    answerShown_ = true;
    if (view_.answerWords.empty() && view_.reference.empty()) {
        announcement_ = "This question has no answer.";
    } else {
        const bool both = !view_.answerWords.empty() && !view_.reference.empty();
        // With answer "Nile" and reference "Egypt", this gives "Answer: Nile Egypt"; with only one
        // of them there is no extra space.
        announcement_ = "Answer: " + view_.answerWords + (both ? " " : "") + view_.reference;
    }
}

void Screen::showProgress() {
    view_.counter = quiz::displayText(state_.progressText());
    // The counter's spoken form, such as "question 3 of 12", alongside the state's own progress
    // text.
    view_.counterDescription = "question " + std::to_string(state_.position()) + " of " +
                               std::to_string(deck_.questionCount);
}

// The window says once, in its caption, that a quiz it opens has lines that
// will not show as written; Check Quiz names them.
void Screen::checkForErrors() {
    // Starting again from caption_ each time keeps a reload from adding the error note twice.
    view_.caption = caption_;
    if (const int errors = errorCount(); errors > 0) {
        // For example " (quiz has 2 errors)".
        view_.caption += " (quiz has " + quiz::countOf(errors, "error", "errors") + ")";
    }
}

int Screen::errorCount() const {
    return check_.count(check::Severity::Error);
}

void Screen::announceQuiz() {
    // The caption, then the number of questions, then, when the quiz has errors, how to find them.
    announcement_ = caption_ + ", " + quiz::countOf(deck_.questionCount, "question", "questions");
    if (const int errors = errorCount(); errors > 0) {
        announcement_ += ". The quiz has " + quiz::countOf(errors, "error", "errors") +
                         "; Check Quiz in the context menu names each one";
    }
}

Outcome Screen::saveWebPage(const std::filesystem::path& out) const {
    // Without a page writer set, the user gets a report and the quiz stays.
    if (!settings_.writePage) {
        return {.report = Report{.heading = "No web page was written.",
                                 .body = "This program cannot write web pages.",
                                 .after = AfterReport::KeepQuiz}};
    }
    // Whatever the writer returns becomes the Outcome's report.
    return {.report = settings_.writePage(settings_.programDirectory, source_, out,
                                          AfterReport::KeepQuiz)};
}

Outcome Screen::saveAs(const fs::path& out) const {
    // The ".html" ending in any case goes to the page writer, so "Rivers.HTML" writes a web page.
    if (quiz::sameIgnoringCase(quiz::utf8Path(out.extension()), ".html")) {
        return saveWebPage(out);
    }
    if (!settings_.writeQuiz) {
        return {.report = Report{.heading = "The quiz was not saved.",
                                 .body = "This program cannot save quizzes.",
                                 .after = AfterReport::KeepQuiz}};
    }
    // The writer gets the deck as well as the source.
    return {.report = settings_.writeQuiz(settings_.programDirectory, source_, deck_, out,
                                          AfterReport::KeepQuiz)};
}

std::string Screen::quizTable() const {
    return quiz::tableText(quiz::rowsOf(deck_), quiz::SavedForm::Csv);
}

check::CheckSheet Screen::checkSheet() const {
    return check::checkSheet(check_, deck_);
}

std::string Screen::pairsText() const {
    // A missing answer count counts as zero.
    return check::pairsText(deck_, check_.answerCount.value_or(0));
}

} // namespace screen
