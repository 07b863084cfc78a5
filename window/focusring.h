#pragma once

#include <QRect>
#include <QRegion>

class QPainter;

// The ring that shows which control has the focus, drawn by the window on
// its background just outside the control, as the web page draws it: a line
// of screen::look::FocusHalo next to the control and one of
// screen::look::FocusBorder outside that, each screen::look::FocusRingWidth
// wide. The controls stand far enough apart that it never reaches another.

// What the ring around a control at `place` covers, and no more.
QRegion focusRingArea(const QRect& place);

void paintFocusRing(QPainter& painter, const QRect& place);
