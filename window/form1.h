#pragma once

#include "screen/controls.h"
#include "screen/look.h"
#include "screen/screen.h"

#include <QAction>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <optional>

class Announcer;
class CueService;
class QPushButton;

// The quiz window: a question, its answer and reference, a counter, the
// program's emblem and the three buttons NEXT, RESET and ANSWER. It builds
// its controls from the screen's look, hands every click, key, menu action
// and quiz to its screen, and carries out what follows. A quiz folder, or
// one of its files, dropped on the window or chosen with Ctrl+O takes the
// place of the quiz on show; a right click on the window offers that and the
// window's other actions. After every change a screen reader hears what it
// was, wherever the focus is.
class Form1 : public QWidget {
    Q_OBJECT

public:
    Form1(screen::Screen::Settings settings, CueService& cues, QWidget* parent = nullptr);

    // Shows the quiz `path` stands for (none: the one beside the program), as
    // at start-up. A report when it cannot be read; the window is then not
    // to be shown.
    std::optional<screen::Report> start(const std::optional<std::filesystem::path>& path);

    const screen::Screen& screen() const { return screen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createControls();
    void describeControls();
    void setTabOrder();
    void connectCommands();
    void addKeys();
    void addWindowActions();
    void pressByKey(screen::Control button);
    void placeCentred();

    void perform(screen::Action action);
    void openQuiz(const std::filesystem::path& path);
    void settle(const screen::Outcome& outcome);
    void carryOut(const screen::Outcome& outcome);
    void draw();

    QWidget* control(screen::Control which) const;
    QPushButton* button(screen::Control which) const;

    screen::Screen screen_;

    // Text1 to Text4, Command1 to Command3 and Image1, by screen::Control.
    std::array<QWidget*, screen::look::Controls.size()> controls_{};
    Announcer* announcer_ = nullptr; // what a screen reader hears after a change

    QAction* shuffleAction_ = nullptr;
    QList<QKeySequence> caretKeys_; // command keys a focused text box keeps
    QTimer pressedLook_;            // ends the pressed look of a key's button
};
