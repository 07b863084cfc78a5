#pragma once

#include "screen/look.h"

#include <windows.h>

// A colour of the screen's look as the system takes it.
inline COLORREF colourRef(screen::look::Colour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}
