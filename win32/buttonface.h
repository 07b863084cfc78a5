#pragma once

#include <windows.h>

// What an owner-drawn button is painted with; the window keeps each of them.
struct ButtonLook {
    HBRUSH face;
    HBRUSH focusFrame;
    COLORREF text;
    COLORREF disabledText;
    HFONT font;
};

// Draws an owner-drawn button flat in its colour, with a raised edge, sunk
// while pressed, its disabled text colour while disabled, and a frame and a
// dotted rectangle while it has the focus.
void drawButtonFace(const DRAWITEMSTRUCT& item, const ButtonLook& look);
