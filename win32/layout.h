#pragma once

#include "screen/controls.h"

#include <array>
#include <windows.h>

// The window's layout and colours. Places are given in twips: 1440 to the
// inch, so 15 to a pixel at 96 dpi.
namespace layout {

struct Twips {
    int left, top, width, height;
};

enum class Kind { SeveralLineBox, OneLineBox, Button, Picture };

struct ControlRow {
    screen::Control control;
    Kind kind;
    Twips place;
    const wchar_t* caption;
    COLORREF face; // background of a box, face of a button
    COLORREF text;
    int pointTenths; // font size, in tenths of a point
};

inline constexpr Twips ClientArea{0, 0, 5910, 5415};
inline constexpr COLORREF Background = RGB(0x00, 0xFF, 0x00);
inline constexpr COLORREF ButtonText = RGB(0x00, 0x00, 0x00);
inline constexpr COLORREF DisabledText = RGB(0x80, 0x80, 0x80);
inline constexpr wchar_t FontFace[] = L"MS Sans Serif";

// In tab order, which is also the order the controls are made in.
// clang-format off
inline constexpr std::array<ControlRow, 8> Controls{{
    {screen::Control::Text1,    Kind::SeveralLineBox, { 120,  120, 5655, 1935}, L"",       RGB(0xFF, 0xFF, 0xC0), RGB(0x00, 0x00, 0xFF), 135},
    {screen::Control::Text2,    Kind::SeveralLineBox, { 120, 2160, 5655, 1215}, L"",       RGB(0xFF, 0xE0, 0xC0), RGB(0xC0, 0x00, 0xC0), 135},
    {screen::Control::Text3,    Kind::OneLineBox,     { 120, 3480, 5655,  510}, L"",       RGB(0xFF, 0x80, 0x80), RGB(0xFF, 0xFF, 0xFF), 135},
    {screen::Control::Command1, Kind::Button,         {4080, 4200, 1695,  495}, L"NEXT",   RGB(0x80, 0xFF, 0xFF), ButtonText,             135},
    {screen::Control::Command2, Kind::Button,         {2160, 4200, 1695,  495}, L"RESET",  RGB(0xFF, 0x80, 0xFF), ButtonText,             135},
    {screen::Control::Text4,    Kind::OneLineBox,     {2160, 4800, 1695,  495}, L"",       RGB(0x80, 0x00, 0x80), RGB(0xFF, 0xFF, 0xFF), 120},
    {screen::Control::Command3, Kind::Button,         {4080, 4800, 1695,  495}, L"ANSWER", RGB(0xFF, 0xFF, 0x00), ButtonText,             135},
    {screen::Control::Image1,   Kind::Picture,        { 120, 4080, 1875, 1305}, L"",       Background,            Background,             135},
}};
// clang-format on

// Twips as pixels at `dpi`.
inline int pixels(int twips, UINT dpi) {
    return MulDiv(twips, static_cast<int>(dpi), 1440);
}

} // namespace layout
