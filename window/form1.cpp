#include "form1.h"

#include "cueservice.h"
#include "errorreport.h"
#include "quizerror.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResource>
#include <QScreen>
#include <QShortcut>
#include <array>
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
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return box;
}

QLineEdit* oneLineBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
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

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

Form1::Form1(const std::filesystem::path& programDirectory, CueService& cues, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), cues_(cues),
      deck_(quiz::loadDeck(programDirectory)) {
    setWindowTitle("Pellucor");
    setWindowIcon(programIcon());
    setFixedSize(ClientSize);
    setFont(controlFont(13.5)); // before the controls, which take it from the window
    createControls();
    describeControls();
    setStyleSheet(StyleSheet);
    setTabOrder();
    connectCommands();
    showStartTexts();
    placeCentred();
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
        {Command1, "Next", "Show the next question (Right arrow or N)"},
        {Command2, "Reset", "Go back to the first question (Home or R)"},
        {Command3, "Answer", "Show the answer and its reference (Down arrow or A)"},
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
    addKeys(Command1, {Qt::Key_Right, Qt::Key_N});
    addKeys(Command2, {Qt::Key_Home, Qt::Key_R});
    addKeys(Command3, {Qt::Key_Down, Qt::Key_A});
    const std::array<QWidget*, 4> boxes = {Text1, Text2, Text3, Text4};
    for (QWidget* box : boxes) {
        box->installEventFilter(this);
    }
}

// The text boxes would take some of the command keys to move their cursor:
// they are asked first, and told no.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (commandKeys_.contains(QKeySequence(key->keyCombination()))) {
            return true; // not the box's: the shortcut takes it
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Keys that press a button from anywhere in the window, while it is enabled.
void Form1::addKeys(QPushButton* button, const QList<QKeySequence>& keys) {
    commandKeys_ += keys;
    auto* shortcut = new QShortcut(this);
    shortcut->setKeys(keys);
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isEnabled()) {
            button->animateClick();
        }
    });
}

// Until the first NEXT there is no question to reset to or answer.
void Form1::showStartTexts() {
    Text1->setPlainText("Pellucor");
    Text2->setPlainText("Press Next to Begin");
    Text3->setText("Press Answer to Show Answers");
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
    Text1->setPlainText(text(state_.stepNext()));
    Text2->clear();
    Text3->clear();
    showProgress();
}

void Form1::reset() {
    cues_.playCue("DRUMROLL.WAV");
    Text1->setPlainText(text(state_.restart()));
    Text2->clear();
    Text3->clear();
    showProgress();
}

void Form1::answer() {
    cues_.playCue("CHIMES.WAV");
    const quiz::AnswerParts parts = state_.splitAnswer();
    Text2->setPlainText(text(parts.answerText));
    Text3->setText(text(parts.referenceText));
}

void Form1::showProgress() {
    Text4->setText(text(state_.progressText()));
    Text4->setAccessibleDescription(
        QString("question %1 of %2").arg(state_.position()).arg(deck_.questionCount));
}

// A quiz error inside a command ends the program, like one at start-up.
template <typename Command> void Form1::runCommand(Command command) {
    try {
        command();
    } catch (const quiz::QuizError& error) {
        showErrorReport(error, this);
        hide();
        QCoreApplication::exit(1);
    }
}
