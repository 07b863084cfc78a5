#pragma once

#include "check/checksheet.h"

#include <windows.h>

// How a cell of the Check Quiz dialog's lists is painted: in the list's font
// (or for letters it lacks, one that has them), from the side its text reads
// from, each name of an unseen character set apart in another font, colour
// and a frame, so that it never reads as the quiz's own text, and each line
// break as a thin upright rule.
struct CellLook {
    HFONT font;
    HFONT nameFont;
    COLORREF text;
    COLORREF name; // a name's text and frame, and a break's rule
    COLORREF background;
    int margin; // pixels at either side of the cell, as the list leaves them
};

void paintCell(HDC dc, const RECT& area, const check::SheetCell& cell, const CellLook& look);
