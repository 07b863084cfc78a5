#pragma once

#include "screen/controls.h"
#include "screen/screen.h"

#include <QAction>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <optional>

class Announcer;
class CueService;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The quiz window: a question, its answer and reference, a counter, the
// program's emblem and the three buttons NEXT, RESET and ANSWER. It builds
// its controls, hands every click, key and quiz to its screen, and draws
// what the screen shows. A quiz folder, or one of its files, dropped on the
// window or chosen with Ctrl+O takes the place of the quiz on show; a right
// click on the window offers that and the window's other actions. After
// every change a screen reader hears what it was, wherever the focus is.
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
    void pressByKey(QPushButton* button);
    void placeCentred();

    void run(screen::Button button);
    void openQuiz(const std::filesystem::path& path);
    void chooseQuiz();
    void runWindowAction(screen::Action action, bool checked);
    void settle(const std::optional<screen::Report>& report);
    void draw();

    screen::Screen screen_;

    QPlainTextEdit* Text1 = nullptr; // question
    QPlainTextEdit* Text2 = nullptr; // answer
    QLineEdit* Text3 = nullptr;      // reference
    QLineEdit* Text4 = nullptr;      // counter
    QPushButton* Command1 = nullptr; // NEXT
    QPushButton* Command2 = nullptr; // RESET
    QPushButton* Command3 = nullptr; // ANSWER
    QLabel* Image1 = nullptr;        // the emblem
    Announcer* announcer_ = nullptr; // what a screen reader hears after a change

    QAction* shuffleAction_ = nullptr;
    QList<QKeySequence> caretKeys_; // command keys a focused text box keeps
    QTimer pressedLook_;            // ends the pressed look of a key's button
};
