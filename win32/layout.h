#pragma once

#include "screen/look.h"

#include <windows.h>

// The screen's look in the system's own units.
namespace layout {

inline COLORREF colourRef(screen::look::Colour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

} // namespace layout
