#pragma once

#include "screen/controls.h"
#include "screen/report.h"
#include "screen/screen.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CueService;

// The program as a web page: the screen, with the quiz files that the page's
// script hands it kept in the page's in-memory file system, where the quiz
// reader reads them as it reads files on the desktop. The script builds the
// controls, forwards clicks, keys and chosen or dropped files here, and draws
// what comes back; nothing of the program's behaviour is written in it.
namespace web {

// What the page carries out after a call: the screen's outcome; or, for F5
// on a quiz from files the user chose, nothing yet: the script is to read
// those files again and hand them over with chooseAgain, or, where the
// browser cannot read them again, to ask for them anew.
struct Step {
    screen::Outcome outcome;
    bool readAgain = false;
};

// A file the user chose or dropped, as the browser describes it before it
// is read.
struct ChosenFile {
    std::string name;
    double size = 0; // bytes
};

// Which of the chosen files the script is to read, and where to put each in
// the in-memory file system; or why none is read.
struct FileToRead {
    int index = 0; // in the chosen files
    std::string path;
};
struct Choice {
    std::vector<FileToRead> read;
    std::optional<screen::Report> refusal;
};

class Page {
public:
    Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    Page(Page&&) = delete;
    Page& operator=(Page&&) = delete;
    ~Page();

    // Start-up, on the quiz the page carries (shell/webpage.h).
    screen::Outcome start(const std::string& pageQuiz);

    Step perform(screen::Action action);

    // The action of a key the page was given ("n", "ArrowRight", "F5", as
    // the browser names keys), if any: with `inBox`, a key a focused text box
    // keeps for its caret has none.
    std::optional<screen::Action> actionOfKey(const std::string& key, bool ctrl, bool alt,
                                              bool shift, bool meta, bool inBox) const;

    // Opening a quiz, in two steps around the script's reading: which of the
    // files chosen or dropped (those in `folder`, when the browser names
    // one) to read and where to put them, then the quiz they make, opened in
    // place of the one on show. A quiz file too large to read is refused by
    // its size here, and one the browser could not read (index -1: the
    // folder) with `failed`; either way the quiz on show stays.
    Choice choose(const std::string& folder, const std::vector<ChosenFile>& files);
    screen::Outcome openChosen();
    // The same for the files of the quiz on show, read again (F5).
    Choice chooseAgain(const std::vector<ChosenFile>& files);
    screen::Outcome reloadChosen();
    screen::Outcome failed(const std::string& folder, int index, const std::string& reason);

    // Save as Web Page in the page: the page with the quiz on show in it,
    // made from `source`, the page's own text, as the desktop makes it from
    // the page beside the program. The path of the page made in the
    // in-memory file system, for the script to hand to the user; or why
    // there is none.
    struct Saved {
        std::string path;
        std::optional<screen::Report> report;
    };
    Saved saveWebPage(const std::string& source, const std::string& fileName);

    const screen::View& view() const { return screen_.view(); }
    bool shuffle() const { return screen_.shuffle(); }

private:
    Choice chooseInto(const std::filesystem::path& folder, const std::vector<ChosenFile>& files);
    void dropChoice();

    std::unique_ptr<CueService> cues_;
    screen::Screen screen_;
    std::filesystem::path chosenFolder_; // where the chosen files go
    std::vector<ChosenFile> chosen_;
    std::vector<FileToRead> toRead_;
    std::filesystem::path setAside_; // the quiz on show's folder, while a new one of its name opens
    bool chosenOnShow_ = false;      // the quiz on show came from files the user chose
};

} // namespace web
