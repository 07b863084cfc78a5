#include "page.h"

#include "json.h"

#include "quiz/filenames.h"
#include "quiz/quizfile.h"
#include "quiz/text.h"
#include "shell/programdirectory.h"
#include "shell/webpage.h"
#include "sound/cues.h"
#include "sound/cueservice.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>
#include <system_error>

namespace web {

namespace {

namespace fs = std::filesystem;

// The files of a quiz folder that the page reads, in the order the reader
// takes them; the cues last.
constexpr std::array<std::string_view, 2> QuizFiles{quiz::QuestionsFile, quiz::AnswersFile};
constexpr const auto& CueFiles = cue::All;

// The chosen file of that name: the same name, or failing that the same but
// for the case of its letters, as on Windows.
std::optional<std::size_t> fileNamed(std::string_view name, const std::vector<ChosenFile>& files) {
    for (const bool exact : {true, false}) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (exact ? files[i].name == name : quiz::sameIgnoringCase(files[i].name, name)) {
                return i;
            }
        }
    }
    return std::nullopt;
}

// The chosen table: a .csv or .tsv file, or else a .txt file that is not a
// quiz file, which is a table when its lines are tab-separated.
std::optional<std::size_t> tableIn(const std::vector<ChosenFile>& files) {
    for (const bool byName : {true, false}) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::string_view name = files[i].name;
            if (byName ? quiz::hasTableName(name) : quiz::mayBeTableFile(name)) {
                return i;
            }
        }
    }
    return std::nullopt;
}

// Into the in-memory file system, which has room for whatever fits in memory.
// (Through stdio: iostreams would make the page's program a third larger.)
void writeFile(const fs::path& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

void removeAll(const fs::path& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

screen::Report cannotRead(std::string_view name, const std::string& reason,
                          screen::AfterReport after) {
    return screen::reportOf(quiz::cannotRead(name, reason), after);
}

} // namespace

Page::Page() : Page(makeCueService(shell::programDirectory()), {shell::programDirectory(), "/"}) {
}

Page::Page(std::unique_ptr<CueService> cues, Places places)
    : cues_(std::move(cues)), places_(std::move(places)),
      screen_({.programDirectory = places_.program}, *cues_) {
}

Page::~Page() = default;

// The page's own quiz, from the page itself.
std::string Page::start(const std::string& pageQuiz, const std::string& pageName) {
    screen_.nameThePage(pageName);
    std::optional<quiz::QuizSource> quiz = shell::pageQuizOf(pageQuiz);
    if (!quiz) {
        carryOut({.report = cannotRead(QuizFiles[0],
                                       "the quiz in this page is not in the page's own form",
                                       screen::AfterReport::Close)});
        return answer();
    }
    onShow_.name = quiz->title;
    carryOut(screen_.start(std::move(*quiz)));
    return answer();
}

std::string Page::key(const screen::KeyPress& pressed, bool busy) {
    if (screen::opensMenu(pressed)) {
        step("takeKey", "true"); // not the browser's own menu, in a text box too
        step("openMenuAtFocus", "true");
        return answer();
    }
    const std::optional<screen::Action> action = screen::actionOfKey(pressed);
    if (action) {
        step("takeKey", "true"); // F5 and Ctrl+O are the program's, not the browser's
        if (!busy && !closed_) {
            press(*action);
        }
    }
    return answer();
}

std::string Page::run(screen::Action action) {
    if (closed_) {
        return answer();
    }
    if (action == screen::Action::Reload && onShow_.chosen) {
        reloadChosenFiles();
    } else {
        carryOut(screen_.perform(action));
    }
    return answer();
}

void Page::press(screen::Action action) {
    if (action == screen::Action::Reload && onShow_.chosen) {
        reloadChosenFiles();
    } else {
        screen_.press(action, *this);
    }
}

// F5 on a quiz from files the user chose: the script reads them again where
// the browser lets it, or else asks for them anew.
void Page::reloadChosenFiles() {
    askedAgain_ = true;
    if (onShow_.readable) {
        step("readAgain", "true");
    } else {
        step("askForQuiz", JsonObject().flag("again", true).str());
    }
}

std::string Page::choose(const std::string& folder, const std::vector<ChosenFile>& files,
                         bool readable, bool dropped) {
    dropChoice();
    const bool again =
        askedAgain_ && !dropped && onShow_.chosen && (folder.empty() || folder == onShow_.name);
    askedAgain_ = false;
    choiceIsReload_ = again;
    choice_ = {.chosen = true, .readable = readable, .name = again ? onShow_.name : folder};
    std::vector<std::string> read;
    try {
        pickFiles(files);
        for (const int index : quizFiles_) {
            read.push_back(std::to_string(index));
        }
        for (const int index : cueFiles_) {
            read.push_back(std::to_string(index));
        }
    } catch (const std::exception& error) {
        carryOut({.report = screen::reportOf(error, screen::AfterReport::KeepQuiz)});
        read.clear();
        dropChoice();
    }
    return JsonObject().json("read", jsonArray(read)).json("steps", answer()).str();
}

// The two quiz files, or failing those a table; a quiz file over the size
// limit is refused before anything is read. A cue over it is left out, and
// the page's own plays in its place.
void Page::pickFiles(const std::vector<ChosenFile>& files) {
    chosen_ = files;
    const bool table = !fileNamed(QuizFiles[0], files) && tableIn(files);
    const std::vector<std::optional<std::size_t>> wanted =
        table ? std::vector{tableIn(files)}
              : std::vector{fileNamed(QuizFiles[0], files), fileNamed(QuizFiles[1], files)};
    for (const std::optional<std::size_t> at : wanted) {
        if (!at) {
            break; // the reader stops at the missing file
        }
        quiz::requireWithinSizeLimit(std::string_view(nameOf(files[*at].name)),
                                     static_cast<std::uintmax_t>(files[*at].size));
        quizFiles_.push_back(static_cast<int>(*at));
    }
    for (const std::string_view name : CueFiles) {
        const std::optional<std::size_t> at = fileNamed(name, files);
        if (at && files[*at].size <= static_cast<double>(quiz::QuizFileSizeLimit)) {
            cueFiles_.push_back(static_cast<int>(*at));
        }
    }
}

void Page::take(int index, std::string bytes) {
    bytes_[index] = std::move(bytes);
}

// A chosen file as the user knows it: in the folder they chose, if any.
std::string Page::nameOf(const std::string& file) const {
    return choice_.name.empty() ? file : choice_.name + "/" + file;
}

// The caption's name: the folder's, the table's, or "quiz" for two files
// whose folder the browser does not name.
std::string Page::titleOf() const {
    if (!choice_.name.empty()) {
        return choice_.name;
    }
    if (quizFiles_.size() == 1) {
        const std::string& name = chosen_[static_cast<std::size_t>(quizFiles_[0])].name;
        return name.substr(0, name.rfind('.'));
    }
    return "quiz";
}

// The files read, as the quiz core reads any quiz: a missing quiz file is
// reported as the desktop reports one.
quiz::QuizSource Page::chosenSource() {
    quiz::QuizSource source{.title = titleOf(), .files = {}, .folder = placeCues()};
    const bool table = quizFiles_.size() == 1 &&
                       !quiz::sameIgnoringCase(
                           chosen_[static_cast<std::size_t>(quizFiles_[0])].name, QuizFiles[0]);
    for (std::size_t i = 0; i < (table ? 1 : QuizFiles.size()); ++i) {
        if (i >= quizFiles_.size()) {
            throw quiz::cannotRead(nameOf(std::string(QuizFiles[i])), "no such file was chosen");
        }
        const int index = quizFiles_[i];
        source.files.push_back(
            {nameOf(chosen_[static_cast<std::size_t>(index)].name), std::move(bytes_[index])});
    }
    if (table && !quiz::isTableFile(source.files[0].name, source.files[0].bytes)) {
        throw quiz::cannotRead(source.files[0].name,
                               "it is neither a quiz's questions.txt nor a table whose "
                               "lines are tab-separated");
    }
    return source;
}

// The chosen cues, in a folder of their own where the cue service finds them.
fs::path Page::placeCues() {
    if (cueFiles_.empty()) {
        return {};
    }
    fs::path folder = places_.root / "cues" / std::to_string(++cueFolders_);
    fs::create_directories(folder);
    for (const int index : cueFiles_) {
        writeFile(folder / chosen_[static_cast<std::size_t>(index)].name, bytes_[index]);
    }
    return folder;
}

// The cues of the quiz that is not on show afterwards go.
std::string Page::opened() {
    const fs::path cuesBefore = screen_.quizFolder();
    fs::path cuesChosen;
    screen::Outcome outcome;
    try {
        quiz::QuizSource source = chosenSource();
        cuesChosen = source.folder;
        outcome =
            choiceIsReload_ ? screen_.reopen(std::move(source)) : screen_.open(std::move(source));
    } catch (const std::exception& error) {
        outcome = {.report = screen::reportOf(error, screen::AfterReport::KeepQuiz)};
    }
    if (!outcome.report) {
        step("keepSource", "true");
        onShow_ = choice_;
    }
    for (const fs::path& cues : {cuesBefore, cuesChosen}) {
        if (!cues.empty() && cues != screen_.quizFolder()) {
            removeAll(cues);
        }
    }
    dropChoice();
    carryOut(outcome);
    return answer();
}

std::string Page::failed(const std::string& folder, int index, const std::string& reason) {
    if (chosen_.empty()) {
        choice_.name = folder; // as the report names it
    }
    std::string name = folder.empty() ? "the chosen files" : folder;
    if (index >= 0 && static_cast<std::size_t>(index) < chosen_.size()) {
        name = nameOf(chosen_[static_cast<std::size_t>(index)].name);
    }
    carryOut({.report = cannotRead(name, reason, screen::AfterReport::KeepQuiz)});
    dropChoice();
    return answer();
}

std::string Page::place() const {
    const screen::Place place = screen_.place();
    return JsonObject()
        .flag("shuffle", place.shuffle)
        .number("seed", place.seed)
        .number("round", place.round)
        .number("position", place.position)
        .flag("answerShown", place.answerShown)
        .str();
}

std::string Page::returnTo(const screen::Place& place) {
    if (!closed_) {
        carryOut(screen_.returnTo(place));
    }
    return answer();
}

// The page with the quiz on show in it, made from the page's own text.
std::string Page::saveWebPage(const std::string& source, const std::string& fileName) {
    const std::optional<std::string> page = shell::withPageQuiz(source, screen_.quizSource());
    if (!page) {
        carryOut({.report = screen::Report{.heading = "The web page could not be written.",
                                           .body = "This page holds no quiz to put another in.\n\n"
                                                   "No web page was written.",
                                           .after = screen::AfterReport::KeepQuiz}});
        return answer();
    }
    download(*page, fileName);
    return answer();
}

void Page::download(const std::string& bytes, const std::string& fileName) {
    const fs::path saved = places_.root / "saved" / fs::path(fileName).filename();
    fs::create_directories(saved.parent_path());
    writeFile(saved, bytes);
    step("download", JsonObject().text("path", quiz::utf8Path(saved)).text("name", fileName).str());
}

// Whatever was chosen and not opened goes.
void Page::dropChoice() {
    chosen_.clear();
    quizFiles_.clear();
    cueFiles_.clear();
    bytes_.clear();
}

} // namespace web
