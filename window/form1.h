#pragma once

#include "screen/controls.h"
#include "screen/look.h"
#include "screen/screen.h"
#include "screen/window.h"

#include <QAction>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <optional>
#include <string>

class Announcer;
class CueService;
class QPushButton;

// The quiz window: a question, its answer and reference, a counter, the
// program's emblem and the three buttons NEXT, RESET and ANSWER. It builds
// its controls from the screen's look, hands every click, key, menu action
// and quiz to its screen, and carries out what follows. A quiz folder, or
// one of its files, dropped on the window or chosen with Ctrl+O takes the
// place of the quiz on show; a right click on the window, or a menu key
// (screen::MenuKeys) anywhere in it, offers that and the window's other
// actions. After every change a screen reader hears what it
// was, wherever the focus is. A ring on the window's background shows
// which control has the focus. Its screen carries out what follows each call
// through the verbs of a screen::Window.
class Form1 : public QWidget, private screen::Window {
    Q_OBJECT

public:
    Form1(screen::Screen::Settings settings, CueService& cues, QWidget* parent = nullptr);
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;
    Form1(Form1&&) = delete;
    Form1& operator=(Form1&&) = delete;
    ~Form1() override;

    // Shows the quiz `path` stands for (none: the one beside the program), as
    // at start-up, carrying out what follows as after any command: one that
    // cannot be read is reported, and the window closes. Whether it is open.
    bool start(const std::optional<std::filesystem::path>& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    void describeControls();
    void setTabOrder();
    void connectCommands();
    void addKeys();
    bool takeKey(const QObject* watched, QEvent* event);
    bool isBox(const QObject* watched) const;
    void addWindowActions();
    void openMenu(QPoint at, bool fromKeyboard);
    void openMenuAtFocus();
    void placeCentred();
    void moveFocusRing(QWidget* from, QWidget* to);
    bool isControl(const QWidget* widget) const;

    void perform(screen::Action action);
    void press(screen::Action action);
    void openQuiz(const std::filesystem::path& path);

    // screen::Window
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

    QWidget* control(screen::Control which) const;
    QPushButton* button(screen::Control which) const;

    screen::Screen screen_;

    // Text1 to Text4, Command1 to Command3 and Image1, by screen::Control.
    std::array<QWidget*, screen::look::Controls.size()> controls_{};
    Announcer* announcer_ = nullptr; // what a screen reader hears after a change

    bool closed_ = false;
    QTimer pressedLook_; // ends the pressed look of a key's button
};
