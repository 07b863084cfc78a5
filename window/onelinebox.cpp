/*
 * A read-only line box that takes no drops and keeps Tab and shortcuts from selecting its text.
 */
#include "onelinebox.h"

#include <QFocusEvent>

OneLineBox::OneLineBox(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setAcceptDrops(false); // a drop goes to the window
}

void OneLineBox::focusInEvent(QFocusEvent* event) {
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason: {
        // QLineEdit selects all its text when focused for these reasons; passing OtherFocusReason
        // instead stops that.
        QFocusEvent withoutSelecting(QEvent::FocusIn, Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&withoutSelecting);
        break;
    }
    default:
        QLineEdit::focusInEvent(event);
    }
}
