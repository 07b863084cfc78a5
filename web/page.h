#pragma once

#include "quiz/quizsource.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "screen/window.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CueService;

// The program as a web page: the screen, with the bytes of the quiz files
// that the page's script hands it, named as the user chose them. The script
// builds the controls, forwards clicks, keys and chosen or dropped files
// here, and carries out the steps that come back; nothing of the program's
// behaviour is written in it.
//
// Every call answers with the steps to carry out, in order, as one JSON
// array: each step an object of one member, a verb of screen::Window
// ({"showView": {...}}, {"focus": "Command1"}, {"announce": "..."}) or one of
// the page's own:
//   {"takeKey": true}    the key is the program's, not the browser's;
//   {"readAgain": true}  read the files of the quiz on show again, from the
//                        handles the script keeps, and hand them to choose;
//                        (the cues of a chosen folder lie in the page's
//                        in-memory file system, where the cue service looks)
//   {"keepSource": true} the files just opened are now the quiz on show's;
//   {"download": {"path": ..., "name": ...}} hand a file made here to the user
//                        (the quiz saved as a table, the page saved with it).
namespace web {

// A file the user chose or dropped, as the browser describes it before it
// is read.
struct ChosenFile {
    std::string name;
    double size = 0; // bytes
};

class Page : public screen::Window {
public:
    // Where the page's files lie in the in-memory file system: the program's
    // own cues, and the folder under which a chosen quiz's cues and a saved
    // page go.
    struct Places {
        std::filesystem::path program;
        std::filesystem::path root;
    };

    // The page in the browser: the browser's cues, the program's own places.
    Page();
    Page(std::unique_ptr<CueService> cues, Places places);
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    Page(Page&&) = delete;
    Page& operator=(Page&&) = delete;
    ~Page() override;

    // Start-up, on the quiz the page carries (shell/webpage.h); `pageName`,
    // the page's file name, is how About names where the program is.
    std::string start(const std::string& pageQuiz, const std::string& pageName);

    // A key the page was given: its action, if any, pressed as its button
    // would be. While `busy` (a dialog or the menu is open) the key is taken
    // and nothing runs.
    std::string key(const screen::KeyPress& press, bool busy);

    // A click on a button, or a menu entry.
    std::string run(screen::Action action);

    // Opening a quiz, in three steps around the script's reading. First which
    // of the files chosen or dropped (those in `folder`, when the browser
    // names one) to read, as {"read": [index, ...], "steps": [...]}: the two
    // quiz files or a table, and the cues. A quiz file too large to read is
    // refused by its size here, in the steps, and nothing is read. `readable`: the
    // script can read the same files again; `dropped`: they were dropped, not
    // chosen in answer to the Open dialog. Files chosen after F5 asked for
    // them again, and of the same folder, are the quiz on show's, read anew.
    std::string choose(const std::string& folder, const std::vector<ChosenFile>& files,
                       bool readable, bool dropped);
    // Then the bytes of each file asked for, by its index.
    void take(int index, std::string bytes);
    // Then the quiz they make, opened in place of the one on show (or the
    // quiz on show, reloaded); one that cannot be read is reported, and the
    // quiz on show stays.
    std::string opened();
    // A file the browser could not read (index -1: the folder).
    std::string failed(const std::string& folder, int index, const std::string& reason);

    // Save as Web Page in the page: the page with the quiz on show in it,
    // made from `source`, the page's own text, as the desktop makes it from
    // the page beside the program, for the script to download.
    std::string saveWebPage(const std::string& source, const std::string& fileName);

    // Whether the menu entry of `action` has its check mark on.
    bool isChecked(int action) const {
        return screen_.isChecked(static_cast<screen::Action>(action));
    }

    // Where the quiz on show stands, as JSON, for the script to keep while
    // the tab lasts; then, on the same quiz once the page is loaded again,
    // back at that place.
    std::string place() const;
    std::string returnTo(const screen::Place& place);

    // screen::Window: each verb is recorded as a step of the answer.
    void showReport(const screen::Report& report) override;
    void close() override;
    void askForQuiz(const std::filesystem::path& folder) override;
    void askWhereToSave(screen::look::Dialog dialog, const std::string& fileName) override;
    void showCheck(const check::CheckSheet& sheet) override;
    void showText(screen::look::Dialog dialog, const std::string& text) override;
    void showView(const screen::View& view) override;
    void showPressed(screen::Control button) override;
    void focus(screen::Control control) override;
    void announce(const std::string& words) override;

private:
    void step(std::string_view verb, const std::string& json);
    std::string answer();
    void carryOut(const screen::Outcome& outcome);
    void press(screen::Action action);
    void reloadChosenFiles();
    void pickFiles(const std::vector<ChosenFile>& files);
    std::string nameOf(const std::string& file) const;
    std::string titleOf() const;
    quiz::QuizSource chosenSource();
    std::filesystem::path placeCues();
    void dropChoice();
    void download(const std::string& bytes, const std::string& fileName);

    std::unique_ptr<CueService> cues_;
    Places places_;
    screen::Screen screen_;
    std::vector<std::string> steps_;
    bool closed_ = false;

    // Where a quiz came from, as the page knows it.
    struct Origin {
        bool chosen = false;   // files the user chose or dropped, not the page's own
        bool readable = false; // which the script can read again
        std::string name;      // the folder name the user knows it by
    };

    Origin onShow_;
    bool askedAgain_ = false; // F5 asked for the files of the quiz on show

    // The quiz being opened.
    Origin choice_;
    bool choiceIsReload_ = false; // the files of the quiz on show, chosen again
    std::vector<ChosenFile> chosen_;
    std::vector<int> quizFiles_; // the two quiz files, or a table, by index in chosen_
    std::vector<int> cueFiles_;
    std::map<int, std::string> bytes_; // of each file read, by index
    int cueFolders_ = 0;               // how many cue folders have been made
};

} // namespace web
