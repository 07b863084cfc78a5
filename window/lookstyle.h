#pragma once

#include "screen/controls.h"
#include "screen/look.h"

#include <QFont>
#include <QRect>
#include <QString>

// The screen's look in Qt's terms: places in pixels, a control's object
// name, the window's style sheet and the controls' fonts.

// A place of the look, in pixels at the look's own DPI.
QRect pixelPlace(const screen::look::Twips& twips);

// A control's object name, "Text1".
QString nameOf(screen::Control control);

// Colours of the window and of each control, named by object name: one sheet
// for the whole window.
QString lookStyleSheet();

// The look's font at `pointTenths` tenths of a point.
QFont controlFont(int pointTenths);
