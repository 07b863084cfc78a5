#include "form1.h"

#include "cueservice.h"
#include "displaytext.h"
#include "errorreport.h"
#include "quizerror.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResource>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <array>
#include <optional>
#include <random>
#include <tuple>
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

// An entry as a box shows it: whole, or its start up to the display limit,
// so that no entry, however long, holds the window up.
QString text(const std::string& utf8) {
    return QString::fromStdString(quiz::displayText(utf8));
}

// Every box shows the start of its text after a change: the first line of a
// long question, the "(" of a long reference.
void showText(QPlainTextEdit* box, const QString& text) {
    box->setPlainText(text);
    box->moveCursor(QTextCursor::Start);
}

void showText(QLineEdit* box, const QString& text) {
    box->setText(text);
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

} // namespace

Form1::Form1(LoadedQuiz quiz, Settings settings, CueService& cues, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      settings_(std::move(settings)), cues_(cues) {
    setWindowIcon(programIcon());
    setFixedSize(ClientSize);
    setFont(controlFont(13.5)); // before the controls, which take it from the window
    createControls();
    describeControls();
    setStyleSheet(StyleSheet);
    setTabOrder();
    connectCommands();
    setAcceptDrops(true);
    showQuiz(std::move(quiz));
    placeCentred();
}

void Form1::showQuiz(LoadedQuiz quiz) {
    deck_ = std::move(quiz.deck);
    state_ = newState();
    const bool own = isProgramsOwnQuiz(quiz.folder, settings_.programDirectory);
    setWindowTitle(quizCaption(quiz.folder, own));
    // A quiz folder of its own may carry its own cues.
    cues_.setQuizFolder(own ? std::filesystem::path() : quiz.folder);
    showStartTexts();
}

quiz::QuizState Form1::newState() const {
    if (settings_.shuffle) {
        return {deck_, std::mt19937(std::random_device{}())};
    }
    return quiz::QuizState(deck_);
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
    QTimer::singleShot(0, this, [this, path = *path] { openDroppedQuiz(path); });
}

// A dropped quiz that cannot be read is reported, and the quiz on show stays.
void Form1::openDroppedQuiz(const std::filesystem::path& path) {
    try {
        showQuiz(loadQuiz(path));
    } catch (const std::exception& error) {
        showErrorReport(error, AfterReport::KeepQuiz, this);
    }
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

// What a screen reader says of each control, and the keys named in the tips.
void Form1::describeControls() {
    const std::array<std::tuple<QWidget*, const char*, const char*>, 8> descriptions = {{
        {Text1, "Question", "The question on show"},
        {Text2, "Answer", "The answer to the question on show"},
        {Text3, "Reference", "Where the answer can be checked"},
        {Text4, "Progress", "Which question is on show, out of how many"},
        {Command1, "Next", "Show the next question (N, or Right arrow outside the text boxes)"},
        {Command2, "Reset", "Go back to the first question (R, or Home outside the text boxes)"},
        {Command3, "Answer",
         "Show the answer and its reference (A, or Down arrow outside the text boxes)"},
        {Image1, "Pellucor emblem", "The program's emblem"},
    }};
    for (const auto& [control, name, description] : descriptions) {
        control->setAccessibleName(name);
        control->setAccessibleDescription(description);
    }
    for (QPushButton* button : {Command1, Command2, Command3}) {
        button->setToolTip(button->accessibleDescription());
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
    connect(Command1, &QPushButton::clicked, this, [this] { runCommand([this] { next(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { runCommand([this] { reset(); }); });
    connect(Command3, &QPushButton::clicked, this, [this] { runCommand([this] { answer(); }); });
    addKeys(Command1, Qt::Key_N, Qt::Key_Right);
    addKeys(Command2, Qt::Key_R, Qt::Key_Home);
    addKeys(Command3, Qt::Key_A, Qt::Key_Down);
    const std::array<QWidget*, 4> boxes = {Text1, Text2, Text3, Text4};
    for (QWidget* box : boxes) {
        box->installEventFilter(this);
    }
    pressedLook_.setSingleShot(true);
    pressedLook_.setInterval(PressedLookMs);
    connect(&pressedLook_, &QTimer::timeout, this, [this] {
        for (QPushButton* button : {Command1, Command2, Command3}) {
            button->setDown(false);
        }
    });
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

// Keys that press a button while it is enabled: its letter from anywhere in
// the window, its caret key from anywhere but a focused text box. Each press,
// and each repeat of a held key, runs the command at once.
void Form1::addKeys(QPushButton* button, Qt::Key letter, Qt::Key caretKey) {
    caretKeys_ += caretKey;
    auto* shortcut = new QShortcut(this);
    shortcut->setKeys({letter, caretKey});
    shortcut->setAutoRepeat(true);
    connect(shortcut, &QShortcut::activated, button, [this, button] { pressByKey(button); });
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

// Until the first NEXT there is no question to reset to or answer.
void Form1::showStartTexts() {
    showText(Text1, "Pellucor");
    showText(Text2, "Press Next to Begin");
    showText(Text3, "Press Answer to Show Answers");
    showProgress();
    Command1->setEnabled(true);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    Command1->setFocus();
}

void Form1::placeCentred() {
    if (const QScreen* screen = QApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void Form1::next() {
    cues_.playCue("LASER.WAV");
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    showText(Text1, text(state_.stepNext()));
    Text2->clear();
    Text3->clear();
    showProgress();
}

void Form1::reset() {
    cues_.playCue("DRUMROLL.WAV");
    showText(Text1, text(state_.restart()));
    Text2->clear();
    Text3->clear();
    showProgress();
}

void Form1::answer() {
    cues_.playCue("CHIMES.WAV");
    const quiz::AnswerParts parts = state_.splitAnswer();
    showText(Text2, text(parts.answerText));
    showText(Text3, text(parts.referenceText));
}

void Form1::showProgress() {
    showText(Text4, text(state_.progressText()));
    Text4->setAccessibleDescription(
        QString("question %1 of %2").arg(state_.position()).arg(deck_.questionCount));
}

// A failure inside a command (running out of memory, say) ends the program,
// like one at start-up, and never escapes into the event loop.
template <typename Command> void Form1::runCommand(Command command) {
    try {
        command();
    } catch (const std::exception& error) {
        showErrorReport(error, AfterReport::Close, this);
        hide();
        QCoreApplication::exit(1);
    }
}
