/*
 * Works out and paints the two-band frame drawn around the focused control.
 */
#include "focusring.h"

#include "screen/look.h"

#include <QColor>
#include <QPainter>

namespace look = screen::look;

namespace {

// The `width` pixels just outside `inside`.
QRegion frameOutside(const QRect& inside, int width) {
    // For example, a 10×10 rectangle with width 2 gives a 14×14 square minus the inner 10×10,
    // leaving a two-pixel frame.
    return QRegion(inside.adjusted(-width, -width, width, width)).subtracted(inside);
}

void fill(QPainter& painter, const QRegion& area, look::Colour colour) {
    for (const QRect& part : area) {
        painter.fillRect(part, QColor(colour.red, colour.green, colour.blue));
    }
}

} // namespace

QRegion focusRingArea(const QRect& place) {
    // Twice the width, to cover both the halo and the border.
    return frameOutside(place, 2 * look::FocusRingWidth);
}

void paintFocusRing(QPainter& painter, const QRect& place) {
    const int width = look::FocusRingWidth;
    fill(painter, frameOutside(place, width), look::FocusHalo);
    // The border band lies just outside the halo band.
    fill(painter, frameOutside(place.adjusted(-width, -width, width, width), width),
         look::FocusBorder);
}
