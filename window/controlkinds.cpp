#include "controlkinds.h"

#include "onelinebox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>
#include <string_view>

namespace look = screen::look;

namespace {

QPlainTextEdit* severalLineBox(QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setReadOnly(true);
    box->setAcceptDrops(false); // a drop goes to the window
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return box;
}

QPushButton* button(std::string_view caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setAutoDefault(true); // Enter presses the focused button, as Space does
    return button;
}

// A several-line box puts its text at the side its first letter reads from,
// as a one-line box does by itself (Qt reads each paragraph in its own
// direction, but lays out a QPlainTextEdit's from the left whatever it is).
void alignAsItReads(QPlainTextEdit* box, const QString& text) {
    QTextOption option = box->document()->defaultTextOption();
    const Qt::Alignment side = text.isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft;
    if (option.alignment() != side) {
        option.setAlignment(side);
        box->document()->setDefaultTextOption(option);
    }
}

void showText(QPlainTextEdit* box, const std::string& utf8) {
    const QString text = QString::fromStdString(utf8);
    if (box->toPlainText() != text) {
        alignAsItReads(box, text); // first, so that the text is laid out once
        box->setPlainText(text);
    }
    box->moveCursor(QTextCursor::Start);
}

void showText(QLineEdit* box, const std::string& utf8) {
    box->setText(QString::fromStdString(utf8));
    box->setCursorPosition(0);
}

} // namespace

QWidget* makeControl(const look::ControlLook& row, QWidget* parent) {
    switch (row.kind) {
    case look::Kind::SeveralLineBox:
        return severalLineBox(parent);
    case look::Kind::OneLineBox:
        return new OneLineBox(parent);
    case look::Kind::Button:
        return button(row.caption, parent);
    case look::Kind::Picture:
        return new QLabel(parent);
    }
    return nullptr;
}

void showBoxText(QWidget* box, const std::string& utf8) {
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) {
        showText(lines, utf8);
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        showText(line, utf8);
    }
}
