#pragma once

#include "keys.h"

#include "screen/screen.h"
#include "screen/window.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CueService;

// The program as a web page: the screen, with the quiz files that the page's
// script hands it kept in the page's in-memory file system, where the quiz
// reader reads them as it reads files on the desktop. The script builds the
// controls, forwards clicks, keys and chosen or dropped files here, and
// carries out the steps that come back; nothing of the program's behaviour
// is written in it.
//
// Every call answers with the steps to carry out, in order, as one JSON
// array: each step an object of one member, a verb of screen::Window
// ({"showView": {...}}, {"focus": "Command1"}, {"announce": "..."}) or one of
// the page's own:
//   {"takeKey": true}    the key is the program's, not the browser's;
//   {"readAgain": true}  read the files of the quiz on show again, from the
//                        handles the script keeps, and hand them to choose;
//   {"keepSource": true} the files just opened are now the quiz on show's;
//   {"download": {"path": ..., "name": ...}} hand a file made here to the user.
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
    // own (its quiz and cues), and the folder under which other quizzes go.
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
    std::string key(const KeyEvent& event, bool busy);

    // A click on a button, or a menu entry.
    std::string run(screen::Action action);

    // Opening a quiz, in two steps around the script's reading. First which
    // of the files chosen or dropped (those in `folder`, when the browser
    // names one) to read and where to put them, as {"read": [{"index",
    // "path"}], "steps": [...]}: a quiz file too large to read is refused by
    // its size here, in the steps, and nothing is read. `readable`: the
    // script can read the same files again; `dropped`: they were dropped, not
    // chosen in answer to the Open dialog. Files chosen after F5 asked for
    // them again, and of the same folder, are the quiz on show's, read anew.
    std::string choose(const std::string& folder, const std::vector<ChosenFile>& files,
                       bool readable, bool dropped);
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

    bool shuffle() const { return screen_.shuffle(); }

    // screen::Window: each verb is recorded as a step of the answer.
    void showReport(const screen::Report& report) override;
    void close() override;
    void askForQuiz(const std::filesystem::path& folder) override;
    void askWhereToSave(const std::string& fileName) override;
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
    void readInto(const std::filesystem::path& folder, const std::vector<ChosenFile>& files);
    void prepareNew(const std::string& folder);
    void prepareAgain();
    void dropChoice();
    std::string inUserWords(std::string text) const;
    std::string inAboutWords(std::string text) const;
    std::filesystem::path folderFor(std::string name) const;

    std::unique_ptr<CueService> cues_;
    Places places_;
    screen::Screen screen_;
    std::vector<std::string> steps_;
    bool closed_ = false;
    std::string pageName_;

    // Where a quiz came from, as the page knows it.
    struct QuizSource {
        bool chosen = false;   // files the user chose or dropped, not the page's own
        bool readable = false; // which the script can read again
        std::string name;      // the folder name the user knows it by
    };

    QuizSource onShow_;
    bool askedAgain_ = false; // F5 asked for the files of the quiz on show

    // The quiz being opened.
    QuizSource choice_;
    bool choiceIsReload_ = false;        // the files of the quiz on show, chosen again
    std::filesystem::path chosenFolder_; // where the chosen files go
    std::vector<ChosenFile> chosen_;
    std::vector<std::pair<int, std::filesystem::path>> toRead_;
    std::filesystem::path setAside_; // the quiz on show's folder, while a new one of its name opens
};

} // namespace web
