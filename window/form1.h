#pragma once

#include "quizdeck.h"
#include "quizfolder.h"
#include "quizstate.h"

#include <QKeySequence>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <filesystem>

class CueService;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The quiz window: a question, its answer and reference, a counter, the
// program's emblem and the three buttons NEXT, RESET and ANSWER. A quiz
// folder, or one of its files, dropped on the window takes the place of the
// quiz on show.
class Form1 : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        std::filesystem::path programDirectory; // where the program's own quiz lies
        bool shuffle = false;                   // each round in an order of its own
    };

    Form1(LoadedQuiz quiz, Settings settings, CueService& cues, QWidget* parent = nullptr);

    // Shows `quiz` in place of the one on show, as at start-up.
    void showQuiz(LoadedQuiz quiz);

    const quiz::QuizState& state() const { return state_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createControls();
    void describeControls();
    void setTabOrder();
    void connectCommands();
    void addKeys(QPushButton* button, Qt::Key letter, Qt::Key caretKey);
    void pressByKey(QPushButton* button);
    void showStartTexts();
    void placeCentred();

    void next();
    void reset();
    void answer();
    void showProgress();
    template <typename Command> void runCommand(Command command);

    quiz::QuizState newState() const;
    void openDroppedQuiz(const std::filesystem::path& path);

    Settings settings_;
    CueService& cues_;
    quiz::QuizDeck deck_;
    quiz::QuizState state_{deck_};

    QPlainTextEdit* Text1 = nullptr; // question
    QPlainTextEdit* Text2 = nullptr; // answer
    QLineEdit* Text3 = nullptr;      // reference
    QLineEdit* Text4 = nullptr;      // counter
    QPushButton* Command1 = nullptr; // NEXT
    QPushButton* Command2 = nullptr; // RESET
    QPushButton* Command3 = nullptr; // ANSWER
    QLabel* Image1 = nullptr;        // the emblem

    QList<QKeySequence> caretKeys_; // command keys a focused text box keeps
    QTimer pressedLook_;            // ends the pressed look of a key's button
};
