/*
 * Makes one font for each distinct point size in the look's control table at a given DPI, and
 * looks the fonts up by size. The constructor skips a size that is already made, so fonts_ holds
 * each size once.
 */
#include "fonts.h"

#include "widetext.h"

#include "screen/look.h"

#include <string>

namespace look = screen::look;

namespace {

HFONT makeFont(int pointTenths, UINT dpi) {
    const std::wstring face = wideText(look::FontFaces.front());
    // The negative height asks for a character height in pixels, computed as tenths of a point
    // times dpi over 720. For example, 90 tenths at 96 dpi gives -MulDiv(90, 96, 720) = -12.
    return CreateFontW(-MulDiv(pointTenths, static_cast<int>(dpi), 720), 0, 0, 0, look::FontWeight,
                       FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                       CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, face.c_str());
}

} // namespace

Fonts::Fonts(UINT dpi) {
    for (const look::ControlLook& row : look::Controls) {
        if (of(row.pointTenths) == nullptr) {
            fonts_.emplace_back(row.pointTenths, GdiObject<HFONT>(makeFont(row.pointTenths, dpi)));
        }
    }
}

HFONT Fonts::of(int pointTenths) const {
    for (const auto& [tenths, font] : fonts_) {
        if (tenths == pointTenths) {
            return font.get();
        }
    }
    // This also happens during construction, for each size that has not been made yet.
    return nullptr;
}
