#include "displaytext.h"
#include "errorreport.h"
#include "form1.h"
#include "quizerror.h"
#include "recordingcues.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>
#include <tuple>

namespace {

// The counts of a three-question quiz whose answers show the edge cases.
const char* const Questions = "First?\n\"Second, with a comma?\"\nThird?\n";
const char* const Answers = "One (Ref 1)\nNo reference at all\n(Only a reference)\n";

struct Snapshot {
    QString text1, text2, text3, text4;
    bool resetEnabled = false;
    bool answerEnabled = false;
    bool operator==(const Snapshot&) const = default;
};

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithTitlePromptsAndCounter();
    void controlsStandWhereTheLayoutPutsThem();
    void controlsUseTheirFonts();
    void colorsAreExactOnScreen();
    void tabOrderFollowsTheLayout();
    void windowIsFixedAndTitled();
    void emptyQuizCountsZeroOfZero();
    void missingQuestionsFileThrowsBeforeAnyWindow();

    void droppedQuizTakesThePlaceOfTheOneOnShow();
    void firstNextShowsQuestionOneAndEnablesAll();
    void nextCyclesBackToTheFirstQuestion();
    void resetGoesBackToQuestionOne();
    void answerShowsWordsAndReference();
    void answerShowsEdgeAnswersWithoutFailing();
    void nextAfterAnswerClearsBothBoxes();
    void everyCueStartsBeforeTheWindowChanges();

    void keysPressTheirButtonsFromAnywhere();
    void keyBurstsAndRepeatsEachStep();
    void longTextsShowTheirStart();
    void keysOfDisabledButtonsDoNothing();
    void controlsTellAScreenReaderWhatTheyShow();
    void drawsAtTheScreensPixelRatio();

private:
    void writeQuiz(const char* questions, const char* answers);
    void createForm();
    template <typename T> T* control(const char* name);
    void click(const char* button, int times = 1);
    Snapshot snapshot();

    std::unique_ptr<QTemporaryDir> dir_;
    RecordingCues cues_;
    std::unique_ptr<Form1> form_;
};

void TestForm1::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    cues_ = RecordingCues{};
    writeQuiz(Questions, Answers);
    createForm();
}

void TestForm1::cleanup() {
    form_.reset();
    dir_.reset();
}

void TestForm1::writeQuiz(const char* questions, const char* answers) {
    const std::filesystem::path dir = dir_->path().toStdString();
    std::ofstream(dir / "questions.txt", std::ios::binary) << questions;
    std::ofstream(dir / "answers.txt", std::ios::binary) << answers;
}

void TestForm1::createForm() {
    form_.reset();
    const std::filesystem::path dir = dir_->path().toStdString();
    form_ = std::make_unique<Form1>(loadQuiz(dir), Form1::Settings{dir}, cues_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

template <typename T> T* TestForm1::control(const char* name) {
    auto* found = form_->findChild<T*>(name);
    if (found == nullptr) {
        qFatal("no control %s", name);
    }
    return found;
}

void TestForm1::click(const char* button, int times) {
    for (int i = 0; i < times; ++i) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
}

Snapshot TestForm1::snapshot() {
    return {control<QPlainTextEdit>("Text1")->toPlainText(),
            control<QPlainTextEdit>("Text2")->toPlainText(),
            control<QLineEdit>("Text3")->text(),
            control<QLineEdit>("Text4")->text(),
            control<QPushButton>("Command2")->isEnabled(),
            control<QPushButton>("Command3")->isEnabled()};
}

void TestForm1::startsWithTitlePromptsAndCounter() {
    QCOMPARE(snapshot(), (Snapshot{"Pellucor", "Press Next to Begin",
                                   "Press Answer to Show Answers", " 0 / 3", false, false}));
    QVERIFY(control<QPushButton>("Command1")->isEnabled());
    QVERIFY(control<QPushButton>("Command1")->hasFocus());
    QCOMPARE(control<QPushButton>("Command1")->text(), "NEXT");
    QCOMPARE(control<QPushButton>("Command2")->text(), "RESET");
    QCOMPARE(control<QPushButton>("Command3")->text(), "ANSWER");
    QVERIFY(cues_.names.empty());
}

void TestForm1::controlsStandWhereTheLayoutPutsThem() {
    const std::pair<const char*, QRect> expected[] = {
        {"Text1", {8, 8, 377, 129}},       {"Text2", {8, 144, 377, 81}},
        {"Text3", {8, 232, 377, 34}},      {"Command1", {272, 280, 113, 33}},
        {"Command2", {144, 280, 113, 33}}, {"Text4", {144, 320, 113, 33}},
        {"Command3", {272, 320, 113, 33}}, {"Image1", {8, 272, 125, 87}},
    };
    for (const auto& [name, rect] : expected) {
        QCOMPARE(control<QWidget>(name)->geometry(), rect);
    }
    QCOMPARE(control<QLabel>("Image1")->pixmap().deviceIndependentSize().toSize(), QSize(125, 87));
}

void TestForm1::controlsUseTheirFonts() {
    for (const char* name :
         {"Text1", "Text2", "Text3", "Text4", "Command1", "Command2", "Command3"}) {
        const QFont font = control<QWidget>(name)->font();
        QCOMPARE(font.families().value(0), "MS Sans Serif");
        QCOMPARE(font.weight(), QFont::Bold);
        QCOMPARE(font.pointSizeF(), qstrcmp(name, "Text4") == 0 ? 12.0 : 13.5);
    }
}

// Read back from the pixels the window really paints.
void TestForm1::colorsAreExactOnScreen() {
    const QImage image = form_->grab().toImage();
    const std::pair<QPoint, QColor> expected[] = {
        {{3, 3}, QColor("#00FF00")},     // window, in the margin
        {{140, 270}, QColor("#00FF00")}, // window, between the picture and RESET
        {{370, 120}, QColor("#FFFFC0")}, // Text1
        {{370, 215}, QColor("#FFE0C0")}, // Text2
        {{370, 260}, QColor("#FF8080")}, // Text3
        {{250, 350}, QColor("#800080")}, // Text4
        {{380, 284}, QColor("#80FFFF")}, // NEXT
        {{252, 284}, QColor("#FF80FF")}, // RESET
        {{380, 348}, QColor("#FFFF00")}, // ANSWER
        {{10, 274}, QColor("#00FF00")},  // the picture's own background
    };
    for (const auto& [point, color] : expected) {
        QCOMPARE(image.pixelColor(point * image.devicePixelRatio()).name(), color.name());
    }
    QCOMPARE(control<QPlainTextEdit>("Text1")->palette().color(QPalette::Text).name(), "#0000ff");
    QCOMPARE(control<QPlainTextEdit>("Text2")->palette().color(QPalette::Text).name(), "#c000c0");
    QCOMPARE(control<QLineEdit>("Text3")->palette().color(QPalette::Text).name(), "#ffffff");
    QCOMPARE(control<QLineEdit>("Text4")->palette().color(QPalette::Text).name(), "#ffffff");
}

void TestForm1::tabOrderFollowsTheLayout() {
    const QStringList expected = {"Text1",    "Text2", "Text3",    "Command1",
                                  "Command2", "Text4", "Command3", "Text1"};
    QWidget* widget = control<QWidget>("Text1");
    QStringList order = {widget->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        do {
            widget = widget->nextInFocusChain();
        } while (widget->objectName().isEmpty() || !(widget->focusPolicy() & Qt::TabFocus));
        order << widget->objectName();
    }
    QCOMPARE(order, expected);
    QCOMPARE(control<QLabel>("Image1")->focusPolicy(), Qt::NoFocus);
}

void TestForm1::windowIsFixedAndTitled() {
    QCOMPARE(form_->windowTitle(), "Pellucor");
    QCOMPARE(form_->size(), QSize(394, 361));
    QCOMPARE(form_->minimumSize(), QSize(394, 361));
    QCOMPARE(form_->maximumSize(), QSize(394, 361));
    QVERIFY(!form_->windowIcon().pixmap(16).isNull());
    QVERIFY(!form_->windowIcon().pixmap(32).isNull());
}

void TestForm1::emptyQuizCountsZeroOfZero() {
    writeQuiz("", "");
    createForm();
    QCOMPARE(control<QLineEdit>("Text4")->text(), " 0 / 0");
    click("Command1", 2);
    QCOMPARE(snapshot(), (Snapshot{"", "", "", " 2 / 0", true, true}));
}

void TestForm1::missingQuestionsFileThrowsBeforeAnyWindow() {
    form_.reset();
    QFile::remove(dir_->filePath("questions.txt"));
    try {
        (void)loadQuiz(dir_->path().toStdString());
        QFAIL("no QuizError was thrown");
    } catch (const quiz::QuizError& error) {
        QCOMPARE(error.kind(), quiz::ErrorKind::FileOpen);
        // The report says what went wrong, with which file, and why.
        QCOMPARE(errorReportHeading(error), "A quiz file cannot be opened.");
        QCOMPARE(errorReportHeading(std::bad_alloc()), "Pellucor ran out of memory.");
        const QString body = errorReportBody(error, AfterReport::Close);
        QVERIFY2(body.contains(dir_->filePath("questions.txt")), qPrintable(body));
        QVERIFY2(body.contains("No such file or directory"), qPrintable(body));
    }
}

// A dropped quiz folder, or a file in it, is shown as at start-up; one that
// cannot be read is reported, and the quiz on show stays.
void TestForm1::droppedQuizTakesThePlaceOfTheOneOnShow() {
    const auto drop = [this](const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form_.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form_.get(), &dropped);
        QCoreApplication::processEvents(); // the quiz opens once the drop is over
    };
    const QTemporaryDir other;
    const QString rivers = other.filePath("rivers");
    QVERIFY(QDir().mkpath(rivers + "/broken"));
    std::ofstream((rivers + "/questions.txt").toStdString()) << "Longest?\nWidest?\n";
    std::ofstream((rivers + "/answers.txt").toStdString()) << "Nile (Africa)\nAmazon (America)\n";
    const Snapshot start{
        "Pellucor", "Press Next to Begin", "Press Answer to Show Answers", " 0 / 2", false, false};
    QCOMPARE(cues_.quizFolder, std::filesystem::path()); // the program's own quiz
    click("Command1");
    drop(rivers);
    QCOMPARE(snapshot(), start);
    QCOMPARE(cues_.quizFolder, rivers.toStdString());
    QCOMPARE(form_->windowTitle(), QString::fromUtf8("rivers \u2014 Pellucor"));
    click("Command1");
    drop(rivers + "/answers.txt");
    QCOMPARE(snapshot(), start);

    bool reported = false;
    QTimer reportCloser; // closes the report on show, as its reader would
    connect(&reportCloser, &QTimer::timeout, [&reported] {
        if (QWidget* report = QApplication::activeModalWidget()) {
            reported = true;
            report->close();
        }
    });
    reportCloser.start(10);
    drop(rivers + "/broken");
    QVERIFY(reported);
    QCOMPARE(snapshot(), start);
    QCOMPARE(form_->windowTitle(), QString::fromUtf8("rivers \u2014 Pellucor"));
    QVERIFY(form_->isVisible());
}

void TestForm1::firstNextShowsQuestionOneAndEnablesAll() {
    click("Command1");
    QCOMPARE(snapshot(), (Snapshot{"First?", "", "", " 1 / 3", true, true}));
    QCOMPARE(cues_.names, std::vector<std::string>{"LASER.WAV"});
}

void TestForm1::nextCyclesBackToTheFirstQuestion() {
    click("Command1", 2);
    QCOMPARE(control<QPlainTextEdit>("Text1")->toPlainText(), "Second, with a comma?");
    click("Command1", 2);
    QCOMPARE(snapshot(), (Snapshot{"First?", "", "", " 1 / 3", true, true}));
}

void TestForm1::resetGoesBackToQuestionOne() {
    for (int clicks = 1; clicks <= 4; ++clicks) {
        click("Command1", clicks);
        click("Command3");
        click("Command2");
        QCOMPARE(snapshot(), (Snapshot{"First?", "", "", " 1 / 3", true, true}));
    }
    QCOMPARE(cues_.names.back(), "DRUMROLL.WAV");
}

void TestForm1::answerShowsWordsAndReference() {
    click("Command1");
    click("Command3");
    const Snapshot shown = snapshot();
    QCOMPARE(shown, (Snapshot{"First?", "One", "(Ref 1)", " 1 / 3", true, true}));
    click("Command3");
    QCOMPARE(snapshot(), shown);
    QCOMPARE(cues_.names, (std::vector<std::string>{"LASER.WAV", "CHIMES.WAV", "CHIMES.WAV"}));
}

void TestForm1::answerShowsEdgeAnswersWithoutFailing() {
    click("Command1", 2);
    click("Command3");
    QCOMPARE(control<QPlainTextEdit>("Text2")->toPlainText(), "No reference at all");
    QCOMPARE(control<QLineEdit>("Text3")->text(), "");
    click("Command1");
    click("Command3");
    QCOMPARE(control<QPlainTextEdit>("Text2")->toPlainText(), "");
    QCOMPARE(control<QLineEdit>("Text3")->text(), "(Only a reference)");
    QVERIFY(form_->isVisible());
}

void TestForm1::nextAfterAnswerClearsBothBoxes() {
    click("Command1");
    click("Command3");
    click("Command1");
    QCOMPARE(snapshot(), (Snapshot{"Second, with a comma?", "", "", " 2 / 3", true, true}));
}

void TestForm1::everyCueStartsBeforeTheWindowChanges() {
    std::vector<Snapshot> atCue;
    cues_.onCue = [&] { atCue.push_back(snapshot()); };
    std::vector<Snapshot> before;
    for (const char* button : {"Command1", "Command3", "Command2", "Command3"}) {
        before.push_back(snapshot());
        click(button);
    }
    QCOMPARE(atCue, before);
    QCOMPARE(cues_.names,
             (std::vector<std::string>{"LASER.WAV", "CHIMES.WAV", "DRUMROLL.WAV", "CHIMES.WAV"}));
}

void TestForm1::keysPressTheirButtonsFromAnywhere() {
    struct Case {
        const char* focus;
        Qt::Key key;
        QString question;
        QString answer;
    };
    const Case cases[] = {
        {"Command1", Qt::Key_Right, "First?", ""},
        {"Text1", Qt::Key_N, "Second, with a comma?", ""},
        {"Text2", Qt::Key_Down, "Second, with a comma?", ""}, // a focused box keeps its caret keys
        {"Text1", Qt::Key_Right, "Second, with a comma?", ""},
        {"Text2", Qt::Key_A, "Second, with a comma?", "No reference at all"},
        {"Text3", Qt::Key_Home, "Second, with a comma?", "No reference at all"},
        {"Text4", Qt::Key_R, "First?", ""},
        {"Command2", Qt::Key_Down, "First?", "One"},
        {"Command3", Qt::Key_Right, "Second, with a comma?", ""},
        {"Command2", Qt::Key_Home, "First?", ""},
        {"Command1", Qt::Key_Return, "Second, with a comma?", ""}, // the focused button's own key
        {"Command1", Qt::Key_Space, "Third?", ""},
    };
    for (const Case& c : cases) {
        QWidget* focus = control<QWidget>(c.focus);
        focus->setFocus();
        QTest::keyClick(focus, c.key);
        QTRY_COMPARE(control<QPlainTextEdit>("Text1")->toPlainText(), c.question);
        QTRY_COMPARE(control<QPlainTextEdit>("Text2")->toPlainText(), c.answer);
    }
    for (const char* name : {"Command1", "Command2", "Command3"}) {
        QVERIFY(!control<QPushButton>(name)->toolTip().isEmpty());
    }
}

// Every press of a burst, and every repeat of a held key, runs its command.
void TestForm1::keyBurstsAndRepeatsEachStep() {
    QWidget* focus = control<QWidget>("Command1");
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(focus, Qt::Key_N);
    }
    QCOMPARE(cues_.names.size(), 10U);
    QCOMPARE(control<QLineEdit>("Text4")->text(), " 1 / 3");
    for (int i = 0; i < 4; ++i) { // the auto-repeats of a held N
        QVERIFY(qt_sendShortcutOverrideEvent(focus, 0, Qt::Key_N, Qt::NoModifier, "n", true));
    }
    QCOMPARE(cues_.names.size(), 14U);
    QCOMPARE(control<QLineEdit>("Text4")->text(), " 2 / 3");
}

// A question or reference too long for its box shows its start; an entry
// past the display limit shows as much as the limit, ending in "…".
void TestForm1::longTextsShowTheirStart() {
    const std::string words = [] {
        std::string text;
        for (int i = 0; i < 60; ++i) {
            text += "word" + std::to_string(i) + ' ';
        }
        return text;
    }();
    const std::string endless(3 * quiz::DisplayLimit, 'x');
    writeQuiz((words + "?\nSecond?\n").c_str(), ("Yes (" + words + ")\n" + endless + "\n").c_str());
    createForm();
    click("Command1");
    click("Command3");
    auto* reference = control<QLineEdit>("Text3");
    QCOMPARE(reference->cursorPosition(), 0);
    // the "(" stands at the left edge, where the cursor is
    QVERIFY(reference->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 8);
    auto* question = control<QPlainTextEdit>("Text1");
    QVERIFY(question->verticalScrollBar()->maximum() > 0);
    QCOMPARE(question->verticalScrollBar()->value(), 0);
    click("Command1");
    click("Command3");
    const QString shown = control<QPlainTextEdit>("Text2")->toPlainText();
    QCOMPARE(shown.size(), quiz::DisplayLimit);
    QVERIFY(shown.endsWith(QChar(0x2026)));
}

void TestForm1::keysOfDisabledButtonsDoNothing() {
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_R, Qt::Key_Down, Qt::Key_A}) {
        QTest::keyClick(control<QWidget>("Command1"), key);
    }
    QVERIFY(cues_.names.empty());
    QCOMPARE(snapshot(), (Snapshot{"Pellucor", "Press Next to Begin",
                                   "Press Answer to Show Answers", " 0 / 3", false, false}));
}

void TestForm1::controlsTellAScreenReaderWhatTheyShow() {
    const auto accessible = [this](const char* name, QAccessible::Text text) {
        return QAccessible::queryAccessibleInterface(control<QWidget>(name))->text(text);
    };
    const std::tuple<const char*, QString> names[] = {
        {"Text1", "Question"},  {"Text2", "Answer"},           {"Text3", "Reference"},
        {"Text4", "Progress"},  {"Command1", "Next"},          {"Command2", "Reset"},
        {"Command3", "Answer"}, {"Image1", "Pellucor emblem"},
    };
    for (const auto& [control, name] : names) {
        QCOMPARE(accessible(control, QAccessible::Name), name);
        QVERIFY(!accessible(control, QAccessible::Description).isEmpty());
    }
    QCOMPARE(accessible("Text4", QAccessible::Description), "question 0 of 3");
    click("Command1", 2);
    click("Command3");
    QCOMPARE(accessible("Text4", QAccessible::Description), "question 2 of 3");
    QCOMPARE(accessible("Text1", QAccessible::Value), "Second, with a comma?");
    QCOMPARE(accessible("Text2", QAccessible::Value), "No reference at all");
}

// Run once at the usual ratio and once at twice it (QT_SCALE_FACTOR=2).
void TestForm1::drawsAtTheScreensPixelRatio() {
    const qreal ratio = form_->devicePixelRatio();
    QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    QCOMPARE(form_->grab().size(), QSize(394, 361) * ratio);
    const QPixmap emblem = control<QLabel>("Image1")->pixmap();
    QCOMPARE(emblem.devicePixelRatio(), ratio);
    QCOMPARE(emblem.size(), QSize(125, 87) * ratio); // drawn for the ratio, not scaled up
    QCOMPARE(form_->windowIcon().pixmap(QSize(32, 32), ratio).size(), QSize(32, 32) * ratio);
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
