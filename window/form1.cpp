#include "form1.h"

#include "announcer.h"
#include "checkdialog.h"
#include "qtpath.h"
#include "quizdialog.h"
#include "reportbox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResource>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <array>
#include <optional>
#include <utility>

namespace look = screen::look;

namespace {

QRect pixelPlace(const look::Twips& twips) {
    return {look::pixels(twips.left, look::BaseDpi), look::pixels(twips.top, look::BaseDpi),
            look::pixels(twips.width, look::BaseDpi), look::pixels(twips.height, look::BaseDpi)};
}

QString hex(look::Colour colour) {
    return QString::fromStdString(look::hexText(colour));
}

QString nameOf(screen::Control control) {
    return QString::fromUtf8(screen::controlName(control));
}

// Colours of the window and of each control, named by object name: one sheet
// for the whole window. The buttons carry a border of their own, so that the
// face is painted flat in exactly its colour.
QString lookStyleSheet() {
    QString sheet = QStringLiteral("Form1 { background-color: %1; }\n"
                                   "QPlainTextEdit, QLineEdit { border: 1px solid %2; }\n"
                                   "QPushButton { border: 2px outset %3; }\n"
                                   "QPushButton:pressed { border-style: inset; }\n"
                                   "QPushButton:focus { border-color: %4; }\n")
                        .arg(hex(look::Background), hex(look::BoxBorder), hex(look::ButtonBorder),
                             hex(look::FocusBorder));
    for (const look::ControlLook& row : look::Controls) {
        if (row.kind == look::Kind::Picture) {
            continue;
        }
        const QString name = nameOf(row.control);
        sheet += QStringLiteral("#%1 { background-color: %2; color: %3; }\n")
                     .arg(name, hex(row.face), hex(row.text));
        if (row.kind == look::Kind::Button) {
            sheet +=
                QStringLiteral("#%1:disabled { color: %2; }\n").arg(name, hex(look::DisabledText));
        }
    }
    return sheet;
}

QFont controlFont(int pointTenths) {
    QFont font;
    QStringList faces;
    for (const std::string_view face : look::FontFaces) {
        faces << QString::fromUtf8(face);
    }
    font.setFamilies(faces);
    font.setWeight(static_cast<QFont::Weight>(look::FontWeight));
    font.setPointSizeF(pointTenths / 10.0);
    return font;
}

// For the moment the text boxes are built, the application's font is the
// controls' one. A text box lays out an empty document in the application's
// font before it takes its own, and would load a second font only for that.
// The application's font is put back after (as one the program has set: Qt
// then no longer swaps it for a new desktop font while the program runs).
class ApplicationFontWhileBuilding {
public:
    explicit ApplicationFontWhileBuilding(const QFont& font) : saved_(QGuiApplication::font()) {
        QGuiApplication::setFont(font);
    }
    ~ApplicationFontWhileBuilding() { QGuiApplication::setFont(saved_); }
    ApplicationFontWhileBuilding(const ApplicationFontWhileBuilding&) = delete;
    ApplicationFontWhileBuilding& operator=(const ApplicationFontWhileBuilding&) = delete;

private:
    QFont saved_;
};

QPlainTextEdit* severalLineBox(QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setReadOnly(true);
    box->setAcceptDrops(false); // a drop goes to the window
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return box;
}

QLineEdit* oneLineBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setAcceptDrops(false);
    return box;
}

QPushButton* button(std::string_view caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setAutoDefault(true); // Enter presses the focused button, as Space does
    return button;
}

QWidget* makeControl(const look::ControlLook& row, QWidget* parent) {
    switch (row.kind) {
    case look::Kind::SeveralLineBox:
        return severalLineBox(parent);
    case look::Kind::OneLineBox:
        return oneLineBox(parent);
    case look::Kind::Button:
        return button(row.caption, parent);
    case look::Kind::Picture:
        return new QLabel(parent);
    }
    return nullptr;
}

// The pictures are kept as plain pixels, row after row, 8 bits a channel
// (tools/make-art.sh makes them): taken as they lie in the program, with no
// image decoder and no image format plugin to look up. The resources are
// stored uncompressed, so the data stays where it is for the program's life.
QPixmap picture(const char* path, QSize size, QImage::Format format, qreal ratio = 1) {
    const QByteArray pixels = QResource(path).uncompressedData();
    const qsizetype bytesPerLine =
        qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() / 8;
    if (pixels.size() != bytesPerLine * size.height()) {
        return {};
    }
    QPixmap pixmap = QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels.constData()),
                                               size.width(), size.height(), bytesPerLine, format));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon programIcon() {
    QIcon icon;
    for (const auto& [path, side] :
         {std::pair{":/pellucor-16.rgba", 16}, std::pair{":/pellucor-32.rgba", 32},
          std::pair{":/pellucor-64.rgba", 64}}) {
        icon.addPixmap(picture(path, {side, side}, QImage::Format_RGBA8888));
    }
    return icon;
}

// The emblem drawn for the screen's pixel ratio, filling its place: twice
// the pixels on a high-density screen.
QPixmap emblem(qreal ratio) {
    const QSize size = pixelPlace(look::lookOf(screen::Control::Image1).place).size();
    return ratio > 1 ? picture(":/emblem@2x.rgb", size * 2, QImage::Format_RGB888, 2)
                     : picture(":/emblem.rgb", size, QImage::Format_RGB888);
}

// Every box shows the start of its text after a change: the first line of a
// long question, the "(" of a long reference.
void showText(QPlainTextEdit* box, const std::string& utf8) {
    const QString text = QString::fromStdString(utf8);
    if (box->toPlainText() != text) {
        box->setPlainText(text);
    }
    box->moveCursor(QTextCursor::Start);
}

void showText(QLineEdit* box, const std::string& utf8) {
    box->setText(QString::fromStdString(utf8));
    box->setCursorPosition(0);
}

void showText(QWidget* box, const std::string& utf8) {
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) {
        showText(lines, utf8);
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        showText(line, utf8);
    }
}

// The quiz a drag brings: one local folder or file.
std::optional<std::filesystem::path> droppedQuiz(const QMimeData* data) {
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) {
        return std::nullopt;
    }
    return pathOf(urls.first().toLocalFile());
}

Qt::Key qtKey(screen::Key key) {
    switch (key) {
    case screen::Key::N:
        return Qt::Key_N;
    case screen::Key::R:
        return Qt::Key_R;
    case screen::Key::A:
        return Qt::Key_A;
    case screen::Key::Right:
        return Qt::Key_Right;
    case screen::Key::Home:
        return Qt::Key_Home;
    case screen::Key::Down:
        return Qt::Key_Down;
    case screen::Key::O:
        return Qt::Key_O;
    case screen::Key::F5:
        return Qt::Key_F5;
    }
    return Qt::Key_unknown;
}

QKeySequence keySequence(const screen::KeyBinding& binding) {
    return binding.ctrl ? QKeySequence(Qt::CTRL | qtKey(binding.key))
                        : QKeySequence(qtKey(binding.key));
}

QList<QKeySequence> keysOf(screen::Action action) {
    QList<QKeySequence> keys;
    for (const screen::KeyBinding& binding : screen::KeyMap) {
        if (binding.action == action) {
            keys += keySequence(binding);
        }
    }
    return keys;
}

void describe(QWidget* control, screen::Control which) {
    const screen::ControlWords words = screen::controlWords(which);
    control->setAccessibleName(QString::fromStdString(words.name));
    control->setAccessibleDescription(QString::fromStdString(words.description));
}

} // namespace

Form1::Form1(screen::Screen::Settings settings, CueService& cues, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      screen_(std::move(settings), cues) {
    setWindowIcon(programIcon());
    setFixedSize(pixelPlace(look::ClientArea).size());
    // Before the controls, which take it from the window: the first one's.
    setFont(controlFont(look::Controls.front().pointTenths));
    createControls();
    describeControls();
    announcer_ = new Announcer(this);
    setStyleSheet(lookStyleSheet());
    setTabOrder();
    connectCommands();
    addWindowActions();
    setAcceptDrops(true);
}

std::optional<screen::Report> Form1::start(const std::optional<std::filesystem::path>& path) {
    const screen::Outcome outcome = screen_.start(path);
    if (!outcome.report) {
        carryOut(outcome);
        placeCentred();
    }
    return outcome.report;
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedQuiz(event->mimeData())) {
        event->acceptProposedAction();
    }
}

// The quiz is opened once the drop is over, so that the program the drag came
// from is not kept waiting while a report is on show.
void Form1::dropEvent(QDropEvent* event) {
    const std::optional<std::filesystem::path> path = droppedQuiz(event->mimeData());
    if (!path) {
        return;
    }
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, path = *path] { openQuiz(path); });
}

void Form1::contextMenuEvent(QContextMenuEvent* event) {
    QMenu::exec(actions(), event->globalPos(), nullptr, this);
}

QWidget* Form1::control(screen::Control which) const {
    return controls_.at(static_cast<std::size_t>(which));
}

QPushButton* Form1::button(screen::Control which) const {
    return static_cast<QPushButton*>(control(which));
}

// Each control where the look puts it, in its font; the table's order is the
// tab order.
void Form1::createControls() {
    const ApplicationFontWhileBuilding applicationFont(font());
    for (const look::ControlLook& row : look::Controls) {
        QWidget* made = makeControl(row, this);
        made->setObjectName(nameOf(row.control));
        made->setGeometry(pixelPlace(row.place));
        const QFont rowFont = controlFont(row.pointTenths);
        if (rowFont != font()) {
            made->setFont(rowFont);
        }
        controls_.at(static_cast<std::size_t>(row.control)) = made;
    }
    static_cast<QLabel*>(control(screen::Control::Image1))->setPixmap(emblem(devicePixelRatioF()));
}

// What a screen reader says of each control; a button's tooltip, and the
// emblem's, names its keys.
void Form1::describeControls() {
    for (const look::ControlLook& row : look::Controls) {
        QWidget* described = control(row.control);
        describe(described, row.control);
        if (row.kind == look::Kind::Button || row.kind == look::Kind::Picture) {
            described->setToolTip(described->accessibleDescription());
        }
    }
}

void Form1::setTabOrder() {
    QWidget* previous = nullptr;
    for (const look::ControlLook& row : look::Controls) {
        if (row.kind == look::Kind::Picture) {
            continue;
        }
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, control(row.control));
        }
        previous = control(row.control);
    }
}

void Form1::connectCommands() {
    for (const screen::ButtonControl& row : screen::Buttons) {
        connect(button(row.control), &QPushButton::clicked, this,
                [this, action = row.action] { perform(action); });
    }
    addKeys();
    pressedLook_.setSingleShot(true);
    pressedLook_.setInterval(look::PressLook);
    connect(&pressedLook_, &QTimer::timeout, this, [this] {
        for (const screen::ButtonControl& row : screen::Buttons) {
            button(row.control)->setDown(false);
        }
    });
}

// The buttons' keys: each press, and each repeat of a held key, runs the
// command at once. The keys a focused text box keeps for its caret reach
// the box instead.
void Form1::addKeys() {
    for (const screen::ButtonControl& row : screen::Buttons) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(keysOf(row.action));
        shortcut->setAutoRepeat(true);
        connect(shortcut, &QShortcut::activated, this,
                [this, which = row.control] { pressByKey(which); });
    }
    for (const screen::KeyBinding& binding : screen::KeyMap) {
        if (binding.boxKeepsIt) {
            caretKeys_ += keySequence(binding);
        }
    }
    for (const look::ControlLook& row : look::Controls) {
        if (row.kind == look::Kind::SeveralLineBox || row.kind == look::Kind::OneLineBox) {
            control(row.control)->installEventFilter(this);
        }
    }
}

// The window's own actions, offered by its context menu and reached by their
// keys from anywhere in it. Shuffle's check mark shows the screen's setting.
void Form1::addWindowActions() {
    for (const screen::Action action : screen::ContextMenu) {
        auto* item = new QAction(QString::fromUtf8(screen::actionName(action)), this);
        item->setShortcuts(keysOf(action));
        connect(item, &QAction::triggered, this, [this, action] { perform(action); });
        addAction(item);
        if (action == screen::Action::Shuffle) {
            item->setCheckable(true);
            shuffleAction_ = item;
        }
    }
}

// The boxes are read-only, so the letter keys always reach the commands; the
// arrow keys and Home move the caret of a box that has the focus, as in any
// text.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (caretKeys_.contains(QKeySequence(key->keyCombination()))) {
            key->accept(); // the box's, not the shortcut's
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The command runs now; the button only shows that it was pressed.
void Form1::pressByKey(screen::Control which) {
    QPushButton* pressed = button(which);
    if (!pressed->isEnabled()) {
        return;
    }
    pressed->click();
    pressed->setDown(true);
    pressedLook_.start();
}

void Form1::placeCentred() {
    if (const QScreen* screen = QApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void Form1::perform(screen::Action action) {
    settle(screen_.perform(action));
}

void Form1::openQuiz(const std::filesystem::path& path) {
    settle(screen_.open(path));
}

// After every call to the screen: its report, if any (one that closes the
// program ends it here, and never lets a failure escape into the event
// loop), then the rest of what follows.
void Form1::settle(const screen::Outcome& outcome) {
    if (outcome.report) {
        showReport(*outcome.report, this);
        if (outcome.report->closesProgram()) {
            hide();
            QCoreApplication::exit(1);
            return;
        }
    }
    carryOut(outcome);
}

// The request, what the screen shows, the focus, and what a screen reader
// says of the change.
void Form1::carryOut(const screen::Outcome& outcome) {
    switch (outcome.request) {
    case screen::Request::None:
        break;
    case screen::Request::ChooseQuiz:
        if (const std::optional<std::filesystem::path> path =
                askForQuiz(this, screen_.quizFolder())) {
            openQuiz(*path);
        }
        break;
    case screen::Request::ShowCheck:
        showCheckReport(outcome.text, this);
        break;
    case screen::Request::SaveWebPage:
        if (const std::optional<std::filesystem::path> path = askWhereToSave(this, outcome.text)) {
            settle(screen_.saveWebPage(*path)); // never closes the program
        }
        break;
    case screen::Request::ShowAbout:
        QMessageBox::about(this, QString::fromUtf8(look::dialogTitle(look::Dialog::About)),
                           QString::fromStdString(outcome.text));
        break;
    }
    draw();
    if (outcome.focus) {
        control(*outcome.focus)->setFocus();
    }
    if (!outcome.announcement.empty()) {
        announcer_->announce(QString::fromStdString(outcome.announcement));
    }
}

void Form1::draw() {
    const screen::View& view = screen_.view();
    setWindowTitle(QString::fromStdString(view.caption));
    showText(control(screen::Control::Text1), view.text1);
    showText(control(screen::Control::Text2), view.text2);
    showText(control(screen::Control::Text3), view.text3);
    showText(control(screen::Control::Text4), view.text4);
    control(screen::Control::Text4)
        ->setAccessibleDescription(QString::fromStdString(view.counterDescription));
    control(screen::Control::Command2)->setEnabled(view.resetEnabled);
    control(screen::Control::Command3)->setEnabled(view.answerEnabled);
    shuffleAction_->setChecked(screen_.shuffle());
}
