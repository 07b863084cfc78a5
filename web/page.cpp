#include "page.h"

#include "quiz/quizfile.h"
#include "shell/programdirectory.h"
#include "shell/webpage.h"
#include "sound/cueservice.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace web {

namespace {

namespace fs = std::filesystem;

// The files of a quiz folder that the page reads, in the order the reader
// takes them; the cues last.
constexpr std::array<std::string_view, 2> QuizFiles{"questions.txt", "answers.txt"};
constexpr std::array<std::string_view, 3> CueFiles{"LASER.WAV", "DRUMROLL.WAV", "CHIMES.WAV"};

// Quizzes other than the page's own lie here, each in a folder of its name.
const fs::path OpenedQuizzes = "/quizzes";
const fs::path SetAside = "/set-aside";

// A key as the browser names it in KeyboardEvent.key.
std::string_view browserKey(screen::Key key) {
    switch (key) {
    case screen::Key::N:
        return "n";
    case screen::Key::R:
        return "r";
    case screen::Key::A:
        return "a";
    case screen::Key::Right:
        return "ArrowRight";
    case screen::Key::Home:
        return "Home";
    case screen::Key::Down:
        return "ArrowDown";
    case screen::Key::O:
        return "o";
    case screen::Key::F5:
        return "F5";
    }
    return {};
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

// A letter key counts with Caps Lock on too.
bool isKey(const std::string& pressed, std::string_view key) {
    return key.size() == 1 ? sameLetters(pressed, key) : pressed == key;
}

// The folder a quiz named `name` is put in: a name as a folder can have.
fs::path folderFor(std::string name) {
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\0', '_');
    if (name.empty() || name == "." || name == "..") {
        name = "quiz";
    }
    return OpenedQuizzes / fs::path(std::u8string(name.begin(), name.end()));
}

// The chosen file of that name: the same name, or failing that the same but
// for the case of its letters, as on Windows.
std::optional<std::size_t> fileNamed(std::string_view name, const std::vector<ChosenFile>& files) {
    for (const bool exact : {true, false}) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (exact ? files[i].name == name : sameLetters(files[i].name, name)) {
                return i;
            }
        }
    }
    return std::nullopt;
}

// Into the in-memory file system, which has room for whatever fits in memory.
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

screen::Outcome pageQuizReport() {
    try {
        quiz::throwCannotRead(shell::programDirectory() / "questions.txt",
                              "the quiz in this page is not in the page's own form");
    } catch (const std::exception& error) {
        return {.report = screen::reportOf(error, screen::AfterReport::Close)};
    }
}

screen::Outcome cannotRead(const fs::path& path, const std::string& reason) {
    try {
        quiz::throwCannotRead(path, reason);
    } catch (const std::exception& error) {
        return {.report = screen::reportOf(error, screen::AfterReport::KeepQuiz)};
    }
}

} // namespace

Page::Page()
    : cues_(makeCueService(shell::programDirectory())),
      screen_({shell::programDirectory(), false, shell::saveWebPage}, *cues_) {
}

Page::~Page() = default;

// The page's own quiz lies beside it, as the program's own does; any other
// in a folder of its name.
screen::Outcome Page::start(const std::string& pageQuiz) {
    const std::optional<shell::PageQuiz> quiz = shell::pageQuizOf(pageQuiz);
    if (!quiz) {
        return pageQuizReport();
    }
    const bool own = quiz->folder.empty();
    const fs::path folder = own ? shell::programDirectory() : folderFor(quiz->folder);
    fs::create_directories(folder);
    writeFile(folder / QuizFiles[0], quiz->questions);
    writeFile(folder / QuizFiles[1], quiz->answers);
    return screen_.start(own ? std::nullopt : std::optional<fs::path>(folder));
}

Step Page::perform(screen::Action action) {
    if (action == screen::Action::Reload && chosenOnShow_) {
        return {.readAgain = true};
    }
    return {.outcome = screen_.perform(action)};
}

std::optional<screen::Action> Page::actionOfKey(const std::string& key, bool ctrl, bool alt,
                                                bool shift, bool meta, bool inBox) const {
    if (alt || shift || meta) {
        return std::nullopt;
    }
    for (const screen::KeyBinding& binding : screen::KeyMap) {
        if (binding.ctrl == ctrl && isKey(key, browserKey(binding.key))) {
            return binding.boxKeepsIt && inBox ? std::nullopt
                                               : std::optional<screen::Action>(binding.action);
        }
    }
    return std::nullopt;
}

Choice Page::choose(const std::string& folder, const std::vector<ChosenFile>& files) {
    dropChoice();
    const fs::path target = folderFor(folder);
    if (target == screen_.quizFolder()) {
        // The quiz on show keeps its files until the new one has opened.
        std::error_code ignored;
        fs::create_directories(SetAside, ignored);
        setAside_ = SetAside / target.filename();
        fs::rename(target, setAside_, ignored);
    }
    chosenFolder_ = target;
    Choice choice = chooseInto(target, files);
    if (choice.refusal) {
        dropChoice();
    }
    return choice;
}

// The files on show go first, so that one no longer there is missed.
Choice Page::chooseAgain(const std::vector<ChosenFile>& files) {
    dropChoice();
    const fs::path folder = screen_.quizFolder();
    for (const std::string_view name : QuizFiles) {
        removeAll(folder / name);
    }
    for (const std::string_view name : CueFiles) {
        removeAll(folder / name);
    }
    return chooseInto(folder, files);
}

// A quiz file over the size limit is refused before anything is read; a cue
// over it is left out, and the page's own plays in its place.
Choice Page::chooseInto(const fs::path& folder, const std::vector<ChosenFile>& files) {
    chosen_ = files;
    toRead_.clear();
    fs::create_directories(folder);
    Choice choice;
    bool sizesChecked = true;
    try {
        for (const std::string_view name : QuizFiles) {
            const std::optional<std::size_t> at = fileNamed(name, files);
            if (!at) {
                sizesChecked = false; // the reader stops at the missing file
                continue;
            }
            if (sizesChecked) {
                quiz::requireWithinSizeLimit(folder / name,
                                             static_cast<std::uintmax_t>(files[*at].size));
            }
            choice.read.push_back({static_cast<int>(*at), folder / name});
        }
    } catch (const std::exception& error) {
        return {{}, screen::reportOf(error, screen::AfterReport::KeepQuiz)};
    }
    for (const std::string_view name : CueFiles) {
        const std::optional<std::size_t> at = fileNamed(name, files);
        if (at && files[*at].size <= static_cast<double>(quiz::QuizFileSizeLimit)) {
            choice.read.push_back({static_cast<int>(*at), folder / name});
        }
    }
    toRead_ = choice.read;
    return choice;
}

screen::Outcome Page::openChosen() {
    const fs::path before = screen_.quizFolder();
    screen::Outcome outcome = screen_.open(chosenFolder_);
    if (outcome.report) {
        dropChoice();
    } else {
        if (before != chosenFolder_ && before != shell::programDirectory()) {
            removeAll(before);
        }
        removeAll(SetAside);
        setAside_.clear();
        chosenFolder_.clear();
        chosenOnShow_ = true;
    }
    return outcome;
}

screen::Outcome Page::reloadChosen() {
    toRead_.clear();
    return screen_.perform(screen::Action::Reload);
}

screen::Outcome Page::failed(const std::string& folder, int index, const std::string& reason) {
    fs::path path = folderFor(folder);
    if (index >= 0 && static_cast<std::size_t>(index) < chosen_.size()) {
        path /= chosen_[static_cast<std::size_t>(index)].name;
    }
    for (const FileToRead& file : toRead_) {
        if (file.index == index) {
            path = file.path;
        }
    }
    dropChoice();
    return cannotRead(path, reason);
}

Page::Saved Page::saveWebPage(const std::string& source, const std::string& fileName) {
    writeFile(shell::programDirectory() / screen::WebPageName, source);
    const fs::path saved = fs::path("/saved") / fs::path(fileName).filename();
    fs::create_directories(saved.parent_path());
    screen::Outcome outcome = screen_.saveWebPage(saved);
    return {outcome.report ? "" : saved.string(), std::move(outcome.report)};
}

// Whatever was chosen and not opened goes, and the quiz on show gets its
// files back.
void Page::dropChoice() {
    if (!chosenFolder_.empty()) {
        removeAll(chosenFolder_);
    }
    if (!setAside_.empty()) {
        std::error_code ignored;
        fs::rename(setAside_, screen_.quizFolder(), ignored);
        removeAll(SetAside);
    }
    chosenFolder_.clear();
    setAside_.clear();
    toRead_.clear();
}

} // namespace web
