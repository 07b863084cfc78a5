#pragma once

#include "screen/controls.h"

#include <QKeySequence>
#include <QList>

// A key of the screen's key map as Qt's key sequence.
QKeySequence keySequence(const screen::KeyBinding& binding);

// Every key of `action` in the key map.
QList<QKeySequence> keysOf(screen::Action action);

// The keys that open the window's context menu (screen::MenuKeys).
QList<QKeySequence> menuKeys();
