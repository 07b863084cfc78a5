/*
 * Turns the screen's look into Qt's terms. Places in twips become pixel rectangles at the look's
 * base DPI. One style sheet colours the window, the boxes and the buttons, with each control's
 * rule picked out by the object name nameOf gives it. Fonts take the look's faces and weight.
 */
#include "lookstyle.h"

#include <QStringList>
#include <string_view>

namespace look = screen::look;

namespace {

// Colours go into the sheet as the hex text the look itself writes.
QString hex(look::Colour colour) {
    return QString::fromStdString(look::hexText(colour));
}

} // namespace

QRect pixelPlace(const look::Twips& twips) {
    return {look::pixels(twips.left, look::BaseDpi), look::pixels(twips.top, look::BaseDpi),
            look::pixels(twips.width, look::BaseDpi), look::pixels(twips.height, look::BaseDpi)};
}

QString nameOf(screen::Control control) {
    return QString::fromUtf8(screen::controlName(control));
}

// The buttons carry a border of their own, so that the face is painted flat
// in exactly its colour.
QString lookStyleSheet() {
    // The four colours fill %1 to %4 first, and the two later arg calls give the widths to %5 and
    // %6, since each arg replaces the lowest marker left.
    QString sheet = QStringLiteral("Form1 { background-color: %1; }\n"
                                   "QPlainTextEdit, QLineEdit { border: %5px solid %2; }\n"
                                   "QPushButton { border: %6px outset %3; }\n"
                                   "QPushButton:pressed { border-style: inset; }\n"
                                   "QPushButton:focus { border-color: %4; }\n")
                        .arg(hex(look::Background), hex(look::BoxBorder), hex(look::ButtonBorder),
                             hex(look::FocusBorder))
                        .arg(look::BoxBorderWidth)
                        .arg(look::ButtonBorderWidth);
    // The picture has no face or text colour, so it gets no rule, and only buttons get a disabled
    // text colour.
    for (const look::ControlLook& row : look::Controls) {
        if (row.kind == look::Kind::Picture) {
            continue;
        }
        const QString name = nameOf(row.control);
        sheet += QStringLiteral("#%1 { background-color: %2; color: %3; }\n")
                     .arg(name, hex(row.face), hex(row.text));
        if (row.kind == look::Kind::Button) {
            sheet +=
                QStringLiteral("#%1:disabled { color: %2; }\n").arg(name, hex(look::DisabledText));
        }
    }
    return sheet;
}

QFont controlFont(int pointTenths) {
    QFont font;
    QStringList faces;
    // Qt uses the first of these faces that the system has, then the next.
    for (const std::string_view face : look::FontFaces) {
        faces << QString::fromUtf8(face);
    }
    font.setFamilies(faces);
    font.setWeight(static_cast<QFont::Weight>(look::FontWeight));
    // Tenths become points: 95 gives 9.5.
    font.setPointSizeF(pointTenths / 10.0);
    return font;
}
