/*
 * Drives a live Form1 window through its buttons, keys, context menu, drops, dialogs and
 * accessibility interface. It compares what the window shows against the look tables and a small
 * quiz written to a temporary folder. init writes the three-question quiz and creates a fresh form
 * for every test, with RecordingCues collecting the names of the cues played. Tests that need
 * another quiz rewrite the files and call createForm again. Modal dialogs and popup menus run
 * their own event loop, so each is driven from a zero-delay timer set before the key or action
 * that opens it.
 */
#include "recordingcues.h"

#include "screen/look.h"
#include "window/form1.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>
#include <fstream>
#include <memory>
#include <tuple>

namespace {

// The counts of a three-question quiz whose answers show the edge cases.
const char* const Questions = "First?\n\"Second, with a comma?\"\nThird?\n";
// The answers cover a reference after the text, no reference, and a reference alone; the second
// question is quoted because it holds a comma.
const char* const Answers = "One (Ref 1)\nNo reference at all\n(Only a reference)\n";

// Four texts and the enable states of Reset and Answer; the defaulted == lets a single QCOMPARE
// check the whole visible state.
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
    void controlsFollowTheLook();
    void tabOrderFollowsTheLayout();
    void windowIsFixedAndTitled();

    void quizzesComeByDropDialogAndReload();

    void keysPressTheirButtonsFromAnywhere();
    void menuKeysOpenTheMenuAtTheFocus();
    void keyBurstsAndRepeatsEachStep();
    void longTextsShowTheirStart();
    void textsStandAtTheSideTheyReadFrom();
    void keysOfDisabledButtonsDoNothing();
    void controlsTellAScreenReaderWhatTheyShow();
    void drawsAtTheScreensPixelRatio();
    void checkQuizShowsEachFindingWithItsPair();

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
    // A fresh RecordingCues for each test, so cue counts start at zero.
    cues_ = RecordingCues{};
    writeQuiz(Questions, Answers);
    createForm();
}

void TestForm1::cleanup() {
    // The form is destroyed before its quiz folder is removed.
    form_.reset();
    dir_.reset();
}

void TestForm1::writeQuiz(const char* questions, const char* answers) {
    const std::filesystem::path dir = dir_->path().toStdString();
    // Binary mode writes the newlines exactly as given.
    std::ofstream(dir / "questions.txt", std::ios::binary) << questions;
    std::ofstream(dir / "answers.txt", std::ios::binary) << answers;
}

void TestForm1::createForm() {
    // The old form goes first, so only one Form1 exists at a time.
    form_.reset();
    const std::filesystem::path dir = dir_->path().toStdString();
    form_ = std::make_unique<Form1>(screen::Screen::Settings{dir}, cues_);
    // No quiz path is given; the tests then expect the quiz in the settings folder to be on show.
    QVERIFY(form_->start(std::nullopt));
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

// qFatal ends the run on a missing name, so callers use the result without a null check.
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

namespace look = screen::look;

namespace {

QRect pixelPlace(const look::Twips& twips) {
    // Twips are converted at BaseDpi, which gives device-independent pixels comparable with widget
    // geometry.
    return {look::pixels(twips.left, look::BaseDpi), look::pixels(twips.top, look::BaseDpi),
            look::pixels(twips.width, look::BaseDpi), look::pixels(twips.height, look::BaseDpi)};
}

QColor colour(look::Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

} // namespace

// Each control where the look puts it, of its kind, in its font, and in its
// colours as read back from the pixels the window really paints: near a
// box's or button's lower right corner, where no text is drawn, and at the
// picture's upper left, its own background; and the ring around the
// control with the focus.
void TestForm1::controlsFollowTheLook() {
    // After Next, the buttons are all enabled, so they are drawn in their enabled colours.
    click("Command1"); // RESET and ANSWER enabled
    QImage image = form_->grab().toImage();
    const auto pixel = [&image](QPoint point) {
        // grab() is in device pixels, so a logical point is scaled by the image's ratio; at ratio
        // 2, point (10, 10) reads pixel (20, 20).
        return image.pixelColor(point * image.devicePixelRatio()).name();
    };
    const QMetaObject* kinds[] = {&QPlainTextEdit::staticMetaObject, &QLineEdit::staticMetaObject,
                                  &QPushButton::staticMetaObject, &QLabel::staticMetaObject};
    for (const look::ControlLook& row : look::Controls) {
        const QString name = QString::fromUtf8(screen::controlName(row.control));
        QWidget* widget = control<QWidget>(name.toUtf8().constData());
        // kinds is indexed by the numeric value of Kind, so its order must match that enumeration.
        QVERIFY(widget->metaObject()->inherits(kinds[static_cast<int>(row.kind)]));
        const QRect place = pixelPlace(row.place);
        QCOMPARE(widget->geometry(), place);
        if (row.kind == look::Kind::Picture) {
            // A picture is checked only by its background colour, 2 pixels in from its upper left.
            QCOMPARE(pixel(place.topLeft() + QPoint(2, 2)), colour(row.face).name());
            continue;
        }
        QCOMPARE(widget->font().families().value(0), QString::fromUtf8(look::FontFaces.front()));
        QCOMPARE(widget->font().weight(), look::FontWeight);
        QCOMPARE(widget->font().pointSizeF(), row.pointTenths / 10.0);
        const QPalette::ColorRole text =
            row.kind == look::Kind::Button ? QPalette::ButtonText : QPalette::Text;
        QCOMPARE(widget->palette().color(text).name(), colour(row.text).name());
        // Four pixels in from the lower right lies inside the face, clear of text and border.
        QCOMPARE(pixel(place.bottomRight() - QPoint(4, 4)), colour(row.face).name());
    }
    const QRect reset = pixelPlace(look::lookOf(screen::Control::Command2).place);
    // Two margin points: one near the window's corner, and one just left of Reset.
    for (const QPoint margin : {QPoint(3, 3), reset.topLeft() - QPoint(4, 0)}) {
        QCOMPARE(pixel(margin), colour(look::Background).name());
    }
    const QRect picture = pixelPlace(look::lookOf(screen::Control::Image1).place);
    // The emblem's device-independent size must equal its box exactly.
    QCOMPARE(control<QLabel>("Image1")->pixmap().deviceIndependentSize().toSize(), picture.size());
    // The focused control's ring, just outside it: the halo, then the border
    // around that; the background beside the others.
    for (const char* focused : {"Text1", "Command1"}) {
        control<QWidget>(focused)->setFocus();
        image = form_->grab().toImage();
        for (const screen::Control ringed : {screen::Control::Text1, screen::Control::Command1}) {
            const QRect place = pixelPlace(look::lookOf(ringed).place);
            // has is true when this ringed control is the focused one, found by matching geometry.
            const bool has = control<QWidget>(focused)->geometry() == place;
            // The halo is the pixel just left of the control, and the border lies FocusRingWidth
            // further out.
            const QPoint halo(place.left() - 1, place.center().y());
            QCOMPARE(pixel(halo), colour(has ? look::FocusHalo : look::Background).name());
            QCOMPARE(pixel(halo - QPoint(look::FocusRingWidth, 0)),
                     colour(has ? look::FocusBorder : look::Background).name());
        }
    }
}

void TestForm1::tabOrderFollowsTheLayout() {
    const QStringList expected = {"Text1",    "Text2", "Text3",    "Command1",
                                  "Command2", "Text4", "Command3", "Text1"};
    QWidget* widget = control<QWidget>("Text1");
    QStringList order = {widget->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        // Nameless widgets and widgets without tab focus are skipped; the final Text1 checks that
        // the chain wraps around.
        do {
            widget = widget->nextInFocusChain();
        } while (widget->objectName().isEmpty() || !(widget->focusPolicy() & Qt::TabFocus));
        order << widget->objectName();
    }
    QCOMPARE(order, expected);
    // The picture must never take focus.
    QCOMPARE(control<QLabel>("Image1")->focusPolicy(), Qt::NoFocus);
}

void TestForm1::windowIsFixedAndTitled() {
    QCOMPARE(form_->windowTitle(), "Pellucor");
    // Equal minimum and maximum sizes make the window unresizable.
    const QSize size = pixelPlace(look::ClientArea).size();
    QCOMPARE(form_->size(), size);
    QCOMPARE(form_->minimumSize(), size);
    QCOMPARE(form_->maximumSize(), size);
    QVERIFY(!form_->windowIcon().pixmap(16).isNull());
    QVERIFY(!form_->windowIcon().pixmap(32).isNull());
}

// A quiz comes by a drop, or by Ctrl+O and its dialog, and F5 reads it again;
// one that cannot be read is reported, and the quiz on show stays. The
// context menu offers all of the window's own actions.
void TestForm1::quizzesComeByDropDialogAndReload() {
    const auto drop = [this](const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form_.get(), &enter);
        // The enter event must be accepted, or the drop would not count.
        QVERIFY(enter.isAccepted());
        QDropEvent dropped({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form_.get(), &dropped);
        QCoreApplication::processEvents(); // the quiz opens once the drop is over
    };
    const QTemporaryDir other;
    for (const QString quiz : {"rivers", "lakes"}) {
        // Each quiz also gets a "broken" subfolder, a path that exists but must be reported when
        // dropped.
        QVERIFY(QDir().mkpath(other.filePath(quiz + "/broken")));
        std::ofstream(other.filePath(quiz + "/questions.txt").toStdString()) << "Longest?\n";
        std::ofstream(other.filePath(quiz + "/answers.txt").toStdString()) << "Nile (Africa)\n";
    }
    drop(other.filePath("rivers/answers.txt"));
    QCOMPARE(form_->windowTitle(), QString::fromUtf8("rivers \u2014 Pellucor"));
    QCOMPARE(control<QLineEdit>("Text4")->text(), " 0 / 1");

    bool reported = false;
    // Polls every 10 ms for a modal message box, so the blocking report returns control to the
    // test.
    QTimer reportCloser; // closes the report on show, as its reader would
    connect(&reportCloser, &QTimer::timeout, [&reported] {
        if (auto* report = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            reported = true;
            report->close();
        }
    });
    reportCloser.start(10);
    drop(other.filePath("rivers/broken"));
    QVERIFY(reported);
    QCOMPARE(form_->windowTitle(), QString::fromUtf8("rivers \u2014 Pellucor"));

    // Ctrl+O, a quiz folder's path in the dialog, Open.
    form_->activateWindow(); // again, once the report has gone
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // This fires inside the file dialog's own loop, once Ctrl+O below has opened it.
    QTimer::singleShot(0, this, [&other] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name != nullptr);
        name->setText(other.filePath("lakes"));
        // accept is called through the meta-object, by slot name.
        QMetaObject::invokeMethod(dialog, "accept"); // what Return or Open does
    });
    QTest::keyClick(form_.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(form_->windowTitle(), QString::fromUtf8("lakes \u2014 Pellucor"));

    click("Command1");
    // The questions file is changed on disk after Next; F5 must show the new text while staying at
    // 1 / 1.
    std::ofstream(other.filePath("lakes/questions.txt").toStdString()) << "Deepest?\n";
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTest::keyClick(form_.get(), Qt::Key_F5);
    QCOMPARE(snapshot(), (Snapshot{"Deepest?", "", "", " 1 / 1", true, true}));

    QStringList menu;
    // The actions come in menu order; indexes 2 (Shuffle) and 3 (Check Quiz) are used further
    // down.
    for (const QAction* action : form_->actions()) {
        menu << action->text();
    }
    QCOMPARE(menu, (QStringList{QString::fromUtf8("Open Quiz\u2026"), "Reload", "Shuffle",
                                QString::fromUtf8("Check Quiz\u2026"),
                                QString::fromUtf8("Save as Web Page\u2026"),
                                QString::fromUtf8("Save Quiz As\u2026"), "About Pellucor"}));
}

void TestForm1::keysPressTheirButtonsFromAnywhere() {
    struct Case {
        const char* focus;
        Qt::Key key;
        QString question;
        QString answer;
    };
    // Each row starts from the state the previous row left, so reordering or editing a row changes
    // what the later rows should expect.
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
        // QTRY allows for a command that runs on a later pass of the event loop.
        QTRY_COMPARE(control<QPlainTextEdit>("Text1")->toPlainText(), c.question);
        QTRY_COMPARE(control<QPlainTextEdit>("Text2")->toPlainText(), c.answer);
    }
    for (const char* name : {"Command1", "Command2", "Command3"}) {
        QVERIFY(!control<QPushButton>(name)->toolTip().isEmpty());
    }
}

// Shift+F10 and the Menu key open the window's menu under the focused
// control, a box's too, its first entry selected; each opening is a menu of
// its own for a screen reader, its entries its own items.
void TestForm1::menuKeysOpenTheMenuAtTheFocus() {
    struct Case {
        const char* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Down, Down, Return picks the menu's third entry, Shuffle, and toggles it: on, off, then
        // on again across the three rows.
        bool shuffle; // after Down, Down, Enter in the menu
    };
    const Case cases[] = {
        {"Command1", Qt::Key_F10, Qt::ShiftModifier, true},
        {"Text2", Qt::Key_F10, Qt::ShiftModifier, false},
        {"Text1", Qt::Key_Menu, Qt::NoModifier, true},
    };
    for (const Case& c : cases) {
        form_->activateWindow(); // again, once the menu before has gone
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QWidget* focus = control<QWidget>(c.focus);
        focus->setFocus();
        QString active;
        // The menu is expected to open at the focused control's lower left, in global coordinates.
        const QPoint under = focus->mapToGlobal(QPoint(0, focus->height()));
        QPoint place;
        bool fits = false; // a menu the screen has no room for there is moved
        bool ownItems = false;
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            active = menu->activeAction() ? menu->activeAction()->text() : QString();
            place = menu->pos();
            fits = menu->screen()->availableGeometry().contains(QRect(under, menu->size()));
            QAccessibleInterface* menuItems = QAccessible::queryAccessibleInterface(menu);
            // The menu's accessible children must number the ContextMenu entries and hang directly
            // from the menu itself.
            ownItems = menuItems->childCount() == static_cast<int>(screen::ContextMenu.size()) &&
                       menuItems->child(0)->parent() == menuItems;
            for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) {
                QTest::keyClick(menu, key);
            }
        });
        QTest::keyClick(focus, c.key, c.modifiers);
        QVERIFY2(active == QString::fromUtf8("Open Quiz\u2026"), c.focus);
        if (fits) {
            QCOMPARE(place, under);
        }
        QVERIFY2(ownItems, c.focus);
        // Shuffle is the third action; QTRY waits for the toggle to land.
        QTRY_COMPARE(form_->actions().at(2)->isChecked(), c.shuffle);
    }
}

// Every press of a burst, and every repeat of a held key, runs its command.
void TestForm1::keyBurstsAndRepeatsEachStep() {
    QWidget* focus = control<QWidget>("Command1");
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(focus, Qt::Key_N);
    }
    // Every press plays a cue, and the counter cycles through the three questions: the 10th press
    // lands on 1 / 3 and the 14th on 2 / 3.
    QCOMPARE(cues_.names.size(), 10U);
    QCOMPARE(control<QLineEdit>("Text4")->text(), " 1 / 3");
    for (int i = 0; i < 4; ++i) { // the auto-repeats of a held N
        // The last argument marks each event as an auto-repeat.
        QTest::simulateEvent(focus, true, Qt::Key_N, Qt::NoModifier, "n", true);
    }
    QCOMPARE(cues_.names.size(), 14U);
    QCOMPARE(control<QLineEdit>("Text4")->text(), " 2 / 3");
}

// A question or reference too long for its box shows its start.
void TestForm1::longTextsShowTheirStart() {
    const std::string words = [] {
        std::string text;
        // Sixty words of about seven characters each is far wider than any box.
        for (int i = 0; i < 60; ++i) {
            text += "word" + std::to_string(i) + ' ';
        }
        return text;
    }();
    writeQuiz((words + "?\n").c_str(), ("Yes (" + words + ")\n").c_str());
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
}

void TestForm1::textsStandAtTheSideTheyReadFrom() {
    // The first question is in a right-to-left script and the second in English, so their first
    // letters should fall on opposite halves of the box.
    writeQuiz(
        "\xD7\x9E\xD7\x94 \xD7\x91\xD7\x99\xD7\xA8\xD7\xAA?\nWhat is it?\n", // Hebrew, English
        "Yes (a)\nNo (b)\n");
    createForm();
    auto* question = control<QPlainTextEdit>("Text1");
    const auto firstLetterAt = [&] {
        const QTextLine line = question->document()->firstBlock().layout()->lineAt(0);
        // This gives the x of the first logical character, which sits near the right edge for
        // right-to-left text.
        return line.cursorToX(0);
    };
    const int middle = question->viewport()->width() / 2;
    click("Command1");
    QVERIFY(firstLetterAt() > middle);
    click("Command1");
    QVERIFY(firstLetterAt() < middle);
}

void TestForm1::keysOfDisabledButtonsDoNothing() {
    // At start, Reset and Answer are disabled, so none of these keys may play a cue or change
    // anything.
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
    // After two Nexts and an Answer, the description and the box values follow the second pair.
    QCOMPARE(accessible("Text4", QAccessible::Description), "question 2 of 3");
    QCOMPARE(accessible("Text1", QAccessible::Value), "Second, with a comma?");
    QCOMPARE(accessible("Text2", QAccessible::Value), "No reference at all");
}

// Run once at the usual ratio and once at twice it (QT_SCALE_FACTOR=2).
void TestForm1::drawsAtTheScreensPixelRatio() {
    const qreal ratio = form_->devicePixelRatio();
    // QT_SCALE_FACTOR set to 2 must give ratio 2 and a grab twice the client area in each
    // dimension.
    QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    QCOMPARE(form_->grab().size(), pixelPlace(look::ClientArea).size() * ratio);
    const QPixmap emblem = control<QLabel>("Image1")->pixmap();
    QCOMPARE(emblem.devicePixelRatio(), ratio);
    // drawn for the ratio, not scaled up
    QCOMPARE(emblem.size(), pixelPlace(look::lookOf(screen::Control::Image1).place).size() * ratio);
    QCOMPARE(form_->windowIcon().pixmap(QSize(32, 32), ratio).size(), QSize(32, 32) * ratio);
}

// Choosing a finding selects its pair; its fix and its row can be copied.
void TestForm1::checkQuizShowsEachFindingWithItsPair() {
    writeQuiz("First?\nSecond, with a comma?\nThird?\n", Answers);
    createForm();
    QString severity;
    bool icon = false;
    bool copyWithoutChoice = true;
    QModelIndexList pairRows;
    QString fix;
    QString row;
    QTimer::singleShot(0, this, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* findings = dialog->findChild<QTreeWidget*>("findings");
        auto* copyFix = dialog->findChild<QPushButton*>("copyFix");
        QTreeWidgetItem* finding = findings->topLevelItem(0);
        severity = finding->text(0);
        icon = !finding->icon(0).isNull();
        // With no finding current, Copy fix must be disabled.
        findings->setCurrentItem(nullptr);
        copyWithoutChoice = copyFix->isEnabled();
        QTest::mouseClick(findings->viewport(), Qt::LeftButton, {},
                          findings->visualItemRect(finding).center());
        pairRows = dialog->findChild<QTableWidget*>("pairs")->selectionModel()->selectedRows();
        QTest::mouseClick(copyFix, Qt::LeftButton);
        fix = QGuiApplication::clipboard()->text();
        QTest::keyClick(findings, Qt::Key_C, Qt::ControlModifier);
        row = QGuiApplication::clipboard()->text();
        dialog->close();
    });
    // trigger() blocks in the modal dialog until the timer above closes it.
    form_->actions().at(3)->trigger(); // Check Quiz
    QCOMPARE(severity, "Error");
    QVERIFY(icon);
    QVERIFY(!copyWithoutChoice);
    QCOMPARE(pairRows.size(), 1);
    // Rows are counted from zero, so row 1 is pair 2.
    QCOMPARE(pairRows.front().row(), 1); // pair 2
    QCOMPARE(fix, "\"Second, with a comma?\"");
    QVERIFY2(row.startsWith("Error\tquestions.txt, line 2\t"), qPrintable(row));
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
