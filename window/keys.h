#pragma once

#include "screen/controls.h"
#include "screen/keys.h"

#include <QKeySequence>
#include <QList>

class QKeyEvent;

// A key of the screen's key map as Qt's key sequence.
QKeySequence keySequence(const screen::KeyBinding& binding);

// Every key of `action` in the key map.
QList<QKeySequence> keysOf(screen::Action action);

// The keys that open the window's context menu (screen::MenuKeys).
QList<QKeySequence> menuKeys();

// A key press as the screen reads it (screen::actionOfKey): what the key
// types, or its name, and its place by the scan code the system gives.
// `inBox`: a text box has the focus.
screen::KeyPress keyPress(const QKeyEvent& event, bool inBox);
