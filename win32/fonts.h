#pragma once

#include "gdiobject.h"

#include <utility>
#include <vector>
#include <windows.h>

// The controls' fonts at one DPI: one for each size the look has.
class Fonts {
public:
    Fonts() = default;
    explicit Fonts(UINT dpi);

    // The font of `pointTenths` tenths of a point; nullptr for a size the look
    // does not have.
    HFONT of(int pointTenths) const;

private:
    std::vector<std::pair<int, GdiObject<HFONT>>> fonts_;
};
