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

namespace {

// The layout is drawn in twips; 15 twips make one device-independent pixel.
constexpr QRect twips(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

constexpr QSize ClientSize{5910 / 15, 5415 / 15};

// Colours of the window and of each control, named by object name. One sheet
// for the whole window. The buttons carry a border of their own, so that the
// face is painted flat in exactly its colour.
constexpr auto StyleSheet = R"(
Form1 { background-color: #00FF00; }
QPlainTextEdit, QLineEdit { border: 1px solid #404040; }
#Text1 { background-color: #FFFFC0; color: #0000FF; }
#Text2 { background-color: #FFE0C0; color: #C000C0; }
#Text3 { background-color: #FF8080; color: #FFFFFF; }
#Text4 { background-color: #800080; color: #FFFFFF; }
QPushButton { color: #000000; border: 2px outset #606060; }
QPushButton:pressed { border-style: inset; }
QPushButton:disabled { color: #808080; }
QPushButton:focus { border-color: #000000; }
#Command1 { background-color: #80FFFF; }
#Command2 { background-color: #FF80FF; }
#Command3 { background-color: #FFFF00; }
)";

QFont controlFont(qreal pointSize) {
    QFont font;
    font.setFamilies({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"});
    font.setWeight(QFont::Bold);
    font.setPointSizeF(pointSize);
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

template <typename Control> Control* place(Control* control, const char* name, QRect geometry) {
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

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

QPushButton* button(const char* caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(true); // Enter presses the focused button, as Space does
    return button;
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

// The emblem drawn for the screen's pixel ratio: twice the pixels on a
// high-density screen.
QPixmap emblem(qreal ratio) {
    return ratio > 1 ? picture(":/emblem@2x.rgb", {250, 174}, QImage::Format_RGB888, 2)
                     : picture(":/emblem.rgb", {125, 87}, QImage::Format_RGB888);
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

// The quiz a drag brings: one local folder or file.
std::optional<std::filesystem::path> droppedQuiz(const QMimeData* data) {
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) {
        return std::nullopt;
    }
    return pathOf(urls.first().toLocalFile());
}

// How long a button looks pressed after one of its keys.
constexpr int PressedLookMs = 100;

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
    setFixedSize(ClientSize);
    setFont(controlFont(13.5)); // before the controls, which take it from the window
    createControls();
    describeControls();
    announcer_ = new Announcer(this);
    setStyleSheet(StyleSheet);
    setTabOrder();
    connectCommands();
    addWindowActions();
    setAcceptDrops(true);
}

std::optional<screen::Report> Form1::start(const std::optional<std::filesystem::path>& path) {
    std::optional<screen::Report> report = screen_.start(path);
    if (!report) {
        draw();
        Command1->setFocus();
        placeCentred();
    }
    return report;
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
    shuffleAction_->setChecked(screen_.shuffle());
    QMenu::exec(actions(), event->globalPos(), nullptr, this);
}

void Form1::createControls() {
    const ApplicationFontWhileBuilding applicationFont(font());
    // clang-format off
    Text1    = place(severalLineBox(this),    "Text1",    twips( 120,  120, 5655, 1935));
    Text2    = place(severalLineBox(this),    "Text2",    twips( 120, 2160, 5655, 1215));
    Text3    = place(oneLineBox(this),        "Text3",    twips( 120, 3480, 5655,  510));
    Command1 = place(button("NEXT", this),    "Command1", twips(4080, 4200, 1695,  495));
    Command2 = place(button("RESET", this),   "Command2", twips(2160, 4200, 1695,  495));
    Text4    = place(oneLineBox(this),        "Text4",    twips(2160, 4800, 1695,  495));
    Command3 = place(button("ANSWER", this),  "Command3", twips(4080, 4800, 1695,  495));
    Image1   = place(new QLabel(this),        "Image1",   twips( 120, 4080, 1875, 1305));
    // clang-format on
    Text4->setFont(controlFont(12));
    Image1->setPixmap(emblem(devicePixelRatioF()));
}

// What a screen reader says of each control; a button's tooltip names its keys.
void Form1::describeControls() {
    using screen::Control;
    describe(Text1, Control::Text1);
    describe(Text2, Control::Text2);
    describe(Text3, Control::Text3);
    describe(Text4, Control::Text4);
    describe(Command1, Control::Command1);
    describe(Command2, Control::Command2);
    describe(Command3, Control::Command3);
    describe(Image1, Control::Image1);
    for (QWidget* control : std::array<QWidget*, 4>{Command1, Command2, Command3, Image1}) {
        control->setToolTip(control->accessibleDescription());
    }
}

void Form1::setTabOrder() {
    const std::array<QWidget*, 7> order = {Text1,    Text2, Text3,   Command1,
                                           Command2, Text4, Command3};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

void Form1::connectCommands() {
    using screen::Button;
    connect(Command1, &QPushButton::clicked, this, [this] { run(Button::Next); });
    connect(Command2, &QPushButton::clicked, this, [this] { run(Button::Reset); });
    connect(Command3, &QPushButton::clicked, this, [this] { run(Button::Answer); });
    addKeys();
    pressedLook_.setSingleShot(true);
    pressedLook_.setInterval(PressedLookMs);
    connect(&pressedLook_, &QTimer::timeout, this, [this] {
        for (QPushButton* button : {Command1, Command2, Command3}) {
            button->setDown(false);
        }
    });
}

// The buttons' keys: each press, and each repeat of a held key, runs the
// command at once. The keys a focused text box keeps for its caret reach
// the box instead.
void Form1::addKeys() {
    const std::array<std::pair<screen::Action, QPushButton*>, 3> buttons = {{
        {screen::Action::Next, Command1},
        {screen::Action::Reset, Command2},
        {screen::Action::Answer, Command3},
    }};
    for (const auto& [action, button] : buttons) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(keysOf(action));
        shortcut->setAutoRepeat(true);
        connect(shortcut, &QShortcut::activated, button,
                [this, button = button] { pressByKey(button); });
    }
    for (const screen::KeyBinding& binding : screen::KeyMap) {
        if (binding.boxKeepsIt) {
            caretKeys_ += keySequence(binding);
        }
    }
    for (QWidget* box : std::array<QWidget*, 4>{Text1, Text2, Text3, Text4}) {
        box->installEventFilter(this);
    }
}

// The window's own actions, offered by its context menu and reached by their
// keys from anywhere in it.
void Form1::addWindowActions() {
    for (const screen::Action action : screen::ContextMenu) {
        auto* item = new QAction(QString::fromUtf8(screen::actionName(action)), this);
        item->setShortcuts(keysOf(action));
        connect(item, &QAction::triggered, this,
                [this, action](bool checked) { runWindowAction(action, checked); });
        addAction(item);
        if (action == screen::Action::Shuffle) {
            item->setCheckable(true);
            shuffleAction_ = item;
        }
    }
}

void Form1::runWindowAction(screen::Action action, bool checked) {
    switch (action) {
    case screen::Action::OpenQuiz:
        chooseQuiz();
        break;
    case screen::Action::Reload:
        settle(screen_.reload());
        break;
    case screen::Action::Shuffle:
        screen_.setShuffle(checked);
        settle(std::nullopt);
        break;
    case screen::Action::CheckQuiz:
        showCheckReport(screen_.checkReport(), this);
        break;
    case screen::Action::About:
        QMessageBox::about(this, "About Pellucor",
                           QString::fromStdString(screen::aboutText(
                               PELLUCOR_VERSION, screen_.settings().programDirectory)));
        break;
    default:
        break; // the buttons' commands have buttons of their own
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
void Form1::pressByKey(QPushButton* button) {
    if (!button->isEnabled()) {
        return;
    }
    button->click();
    button->setDown(true);
    pressedLook_.start();
}

void Form1::placeCentred() {
    if (const QScreen* screen = QApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void Form1::run(screen::Button button) {
    settle(screen_.run(button));
}

void Form1::openQuiz(const std::filesystem::path& path) {
    settle(screen_.open(path));
}

void Form1::chooseQuiz() {
    if (const std::optional<std::filesystem::path> path = askForQuiz(this, screen_.quizFolder())) {
        openQuiz(*path);
    }
}

// After every call to the screen: its report, if any, then what it shows,
// and what a screen reader says of the change (a report is read as a dialog
// of its own, and leaves the quiz as it was). A report that closes the
// program ends it here, and never lets a failure escape into the event loop.
void Form1::settle(const std::optional<screen::Report>& report) {
    if (report) {
        showReport(*report, this);
        if (report->closesProgram()) {
            hide();
            QCoreApplication::exit(1);
            return;
        }
    }
    draw();
    if (!screen_.announcement().empty()) {
        announcer_->announce(QString::fromStdString(screen_.announcement()));
    }
}

void Form1::draw() {
    const screen::View& view = screen_.view();
    const bool wasUnderWay = Command2->isEnabled();
    setWindowTitle(QString::fromStdString(view.caption));
    showText(Text1, view.text1);
    showText(Text2, view.text2);
    showText(Text3, view.text3);
    showText(Text4, view.text4);
    Text4->setAccessibleDescription(QString::fromStdString(view.counterDescription));
    Command2->setEnabled(view.resetEnabled);
    Command3->setEnabled(view.answerEnabled);
    if (wasUnderWay && !view.resetEnabled) {
        Command1->setFocus(); // back at the start, NEXT is the one way on
    }
}
