#pragma once

#include <QLineEdit>

// A one-line box to read from: the Tab key brings the focus to it without
// selecting its text, so that a screen reader says the text once, as it
// does for a several-line box, and not again as a selection.
class OneLineBox : public QLineEdit {
    Q_OBJECT

public:
    explicit OneLineBox(QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
};
