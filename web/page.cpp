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

screen::Report cannotRead(const fs::path& path, const std::string& reason,
                          screen::AfterReport after) {
    try {
        quiz::throwCannotRead(path, reason);
    } catch (const std::exception& error) {
        return screen::reportOf(error, after);
    }
    return {};
}

} // namespace

Page::Page() : Page(makeCueService(shell::programDirectory()), {shell::programDirectory(), "/"}) {
}

Page::Page(std::unique_ptr<CueService> cues, Places places)
    : cues_(std::move(cues)), places_(std::move(places)),
      screen_({places_.program, false, shell::saveWebPage}, *cues_) {
}

Page::~Page() = default;

// The page's own quiz lies beside it, as the program's own does; any other
// in a folder of its name.
std::string Page::start(const std::string& pageQuiz, const std::string& pageName) {
    pageName_ = pageName;
    const std::optional<shell::PageQuiz> quiz = shell::pageQuizOf(pageQuiz);
    if (!quiz) {
        carryOut({.report = cannotRead(places_.program / QuizFiles[0],
                                       "the quiz in this page is not in the page's own form",
                                       screen::AfterReport::Close)});
        return answer();
    }
    const bool own = quiz->folder.empty();
    const fs::path folder = own ? places_.program : folderFor(quiz->folder);
    onShow_.name = quiz->folder;
    fs::create_directories(folder);
    writeFile(folder / QuizFiles[0], quiz->questions);
    writeFile(folder / QuizFiles[1], quiz->answers);
    carryOut(screen_.start(own ? std::nullopt : std::optional<fs::path>(folder)));
    return answer();
}

std::string Page::key(const KeyEvent& event, bool busy) {
    const std::optional<screen::Action> action = actionOfKey(event);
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
    if (again) {
        prepareAgain();
    } else {
        prepareNew(folder);
    }
    std::vector<std::string> read;
    try {
        readInto(chosenFolder_, files);
        for (const auto& [index, path] : toRead_) {
            read.push_back(
                JsonObject().number("index", index).text("path", quiz::utf8Path(path)).str());
        }
    } catch (const std::exception& error) {
        carryOut({.report = screen::reportOf(error, screen::AfterReport::KeepQuiz)});
        read.clear();
        dropChoice();
    }
    return JsonObject().json("read", jsonArray(read)).json("steps", answer()).str();
}

// A quiz of the name of the one on show keeps that one's files aside until
// it has opened.
void Page::prepareNew(const std::string& folder) {
    chosenFolder_ = folderFor(folder);
    if (chosenFolder_ == screen_.quizFolder()) {
        std::error_code ignored;
        setAside_ = places_.root / "set-aside" / chosenFolder_.filename();
        fs::create_directories(setAside_.parent_path(), ignored);
        fs::rename(chosenFolder_, setAside_, ignored);
    }
}

// The files on show go first, so that one no longer there is missed.
void Page::prepareAgain() {
    chosenFolder_ = screen_.quizFolder();
    const fs::path& folder = chosenFolder_;
    for (const std::string_view name : QuizFiles) {
        removeAll(folder / name);
    }
    for (const std::string_view name : CueFiles) {
        removeAll(folder / name);
    }
}

// A quiz file over the size limit is refused before anything is read; a cue
// over it is left out, and the page's own plays in its place.
void Page::readInto(const fs::path& folder, const std::vector<ChosenFile>& files) {
    chosen_ = files;
    toRead_.clear();
    fs::create_directories(folder);
    bool sizesChecked = true;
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
        toRead_.emplace_back(static_cast<int>(*at), folder / name);
    }
    for (const std::string_view name : CueFiles) {
        const std::optional<std::size_t> at = fileNamed(name, files);
        if (at && files[*at].size <= static_cast<double>(quiz::QuizFileSizeLimit)) {
            toRead_.emplace_back(static_cast<int>(*at), folder / name);
        }
    }
}

std::string Page::opened() {
    const fs::path before = screen_.quizFolder();
    const screen::Outcome outcome =
        choiceIsReload_ ? screen_.perform(screen::Action::Reload) : screen_.open(chosenFolder_);
    if (outcome.report && !choiceIsReload_) {
        dropChoice();
    } else if (!outcome.report) {
        if (!choiceIsReload_ && before != chosenFolder_ && before != places_.program) {
            removeAll(before);
        }
        removeAll(places_.root / "set-aside");
        step("keepSource", "true");
        onShow_ = choice_;
    }
    setAside_.clear();
    chosenFolder_.clear();
    toRead_.clear();
    carryOut(outcome);
    return answer();
}

std::string Page::failed(const std::string& folder, int index, const std::string& reason) {
    fs::path path = chosenFolder_.empty() ? folderFor(folder) : chosenFolder_;
    if (index >= 0 && static_cast<std::size_t>(index) < chosen_.size()) {
        path /= chosen_[static_cast<std::size_t>(index)].name;
    }
    for (const auto& [read, where] : toRead_) {
        if (read == index) {
            path = where;
        }
    }
    if (chosenFolder_.empty()) {
        choice_.name = folder; // as the report names it
    }
    const screen::Report report = cannotRead(path, reason, screen::AfterReport::KeepQuiz);
    carryOut({.report = report});
    dropChoice();
    return answer();
}

std::string Page::saveWebPage(const std::string& source, const std::string& fileName) {
    writeFile(places_.program / screen::WebPageName, source);
    const fs::path saved = places_.root / "saved" / fs::path(fileName).filename();
    fs::create_directories(saved.parent_path());
    const screen::Outcome outcome = screen_.saveWebPage(saved);
    if (outcome.report) {
        carryOut(outcome);
    } else {
        step("download",
             JsonObject().text("path", quiz::utf8Path(saved)).text("name", fileName).str());
    }
    return answer();
}

// Whatever was chosen and not opened goes, and the quiz on show gets its
// files back.
void Page::dropChoice() {
    if (!chosenFolder_.empty() && !choiceIsReload_) {
        removeAll(chosenFolder_);
    }
    if (!setAside_.empty()) {
        std::error_code ignored;
        fs::rename(setAside_, screen_.quizFolder(), ignored);
        removeAll(places_.root / "set-aside");
    }
    chosenFolder_.clear();
    setAside_.clear();
    toRead_.clear();
}

// The folder a quiz named `name` is put in: a name as a folder can have.
fs::path Page::folderFor(std::string name) const {
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\0', '_');
    if (name.empty() || name == "." || name == "..") {
        name = "quiz";
    }
    return places_.root / "quizzes" / fs::path(std::u8string(name.begin(), name.end()));
}

} // namespace web
