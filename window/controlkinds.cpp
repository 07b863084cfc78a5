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

// A several-line box reads the way the screen says, from its side: Qt lays
// out a QPlainTextEdit's paragraphs from the left, whatever their direction.
void readAs(QPlainTextEdit* box, quiz::Direction direction) {
    const bool fromRight = direction == quiz::Direction::RightToLeft;
    QTextOption option = box->document()->defaultTextOption();
    const Qt::Alignment side = Qt::AlignAbsolute | (fromRight ? Qt::AlignRight : Qt::AlignLeft);
    const Qt::LayoutDirection reading = fromRight ? Qt::RightToLeft : Qt::LeftToRight;
    if (option.alignment() != side || option.textDirection() != reading) {
        option.setAlignment(side);
        option.setTextDirection(reading);
        box->document()->setDefaultTextOption(option);
    }
}

// A one-line box has no scroll bar to move: its layout's direction is its
// text's, and the side it starts at.
void readAs(QLineEdit* box, quiz::Direction direction) {
    box->setLayoutDirection(direction == quiz::Direction::RightToLeft ? Qt::RightToLeft
                                                                      : Qt::LeftToRight);
}

void showText(QPlainTextEdit* box, const std::string& utf8, quiz::Direction direction) {
    const QString text = QString::fromStdString(utf8);
    readAs(box, direction); // first, so that a new text is laid out once
    if (box->toPlainText() != text) {
        box->setPlainText(text);
    }
    box->moveCursor(QTextCursor::Start);
}

void showText(QLineEdit* box, const std::string& utf8, quiz::Direction direction) {
    readAs(box, direction);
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

void showBoxText(QWidget* box, const std::string& utf8, quiz::Direction direction) {
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) {
        showText(lines, utf8, direction);
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        showText(line, utf8, direction);
    }
}
