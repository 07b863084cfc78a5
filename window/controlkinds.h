#pragma once

#include "quiz/direction.h"
#include "screen/look.h"

#include <string>

class QWidget;

// A control of the look's kind, as the window's own: a read-only box that
// leaves drops to the window, a button that Enter presses when it has the
// focus, or a label for a picture.
QWidget* makeControl(const screen::look::ControlLook& row, QWidget* parent);

// Shows `utf8` in a box from its start after a change, reading in
// `direction` from its side: the first line of a long question, the "(" of a
// long reference.
void showBoxText(QWidget* box, const std::string& utf8, quiz::Direction direction);
