#pragma once

#include <windows.h>

// Draws an owner-drawn button flat in its colour, with a raised edge, sunk
// while pressed, grey text while disabled, and a black frame and a dotted
// rectangle while it has the focus.
void drawButtonFace(const DRAWITEMSTRUCT& item, COLORREF face, HFONT font);
