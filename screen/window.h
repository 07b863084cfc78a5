#pragma once

#include "controls.h"
#include "look.h"
#include "report.h"

#include "check/checksheet.h"

#include <filesystem>
#include <string>

namespace screen {

struct View;

// What a window can do when its screen asks: every front end (the Qt window,
// the Win32 window, the web page) carries out these verbs, and the screen
// alone decides when and in which order (Screen::carryOut).
class Window {
public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    Window(Window&&) = delete;
    Window& operator=(Window&&) = delete;
    virtual ~Window() = default;

    // A report in the window's modal message box, titled look::Dialog::Report.
    virtual void showReport(const Report& report) = 0;
    // Ends the program with a failure status, after a report that closes it.
    virtual void close() = 0;
    // The window's Open dialog, starting in `folder`; what the user chooses
    // goes to Screen::open, and its outcome is carried out in turn.
    virtual void askForQuiz(const std::filesystem::path& folder) = 0;
    // Where to save, in the dialog `dialog` (SaveWebPage or SaveQuiz),
    // offering `fileName`; the place chosen goes to Screen::saveAs, and its
    // outcome is carried out in turn.
    virtual void askWhereToSave(look::Dialog dialog, const std::string& fileName) = 0;
    // The About box: text to read and copy.
    virtual void showText(look::Dialog dialog, const std::string& text) = 0;
    // The Check Quiz dialog, titled look::Dialog::CheckQuiz: the summary
    // first, the findings as a list, each with a way to copy its fix, and
    // the pairs as a table, where choosing a finding shows its pair. Each
    // cell reads in its own direction, names set apart from the quiz's
    // text, and the whole can be copied as sheet.text.
    virtual void showCheck(const check::CheckSheet& sheet) = 0;
    // Every box's text, the caption and which buttons are enabled.
    virtual void showView(const View& view) = 0;
    // The button looks pressed for look::PressLook, as after a click.
    virtual void showPressed(Control button) = 0;
    virtual void focus(Control control) = 0;
    // What a screen reader says of the change, with the focus left where it is.
    virtual void announce(const std::string& words) = 0;

protected:
    Window() = default;
};

} // namespace screen
