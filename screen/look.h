#pragma once

#include "controls.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// How the window looks, as plain data: every window, Qt, Win32 or the web
// page, builds its controls, styles and paints from this table alone.
// Places are in twips, 1440 to the inch: 15 to a pixel at 96 dpi.
namespace screen::look {

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    bool operator==(const Colour&) const = default;
};

// "#FFFFC0", as style sheets and CSS write a colour.
std::string hexText(Colour colour);

struct Twips {
    int left;
    int top;
    int width;
    int height;

    bool operator==(const Twips&) const = default;
};

enum class Kind { SeveralLineBox, OneLineBox, Button, Picture };

struct ControlLook {
    Control control;
    Kind kind;
    Twips place;
    std::string_view caption; // a button's; empty for the others
    Colour face;              // background of a box, face of a button
    Colour text;
    int pointTenths; // font size in tenths of a point
};

inline constexpr int TwipsPerInch = 1440;
inline constexpr int TwipsPerPixel = 15;                     // at 96 dpi, a CSS pixel
inline constexpr int BaseDpi = TwipsPerInch / TwipsPerPixel; // 96: a pixel is a pixel

inline constexpr Twips ClientArea{0, 0, 5910, 5415};
inline constexpr Colour Background{0x00, 0xFF, 0x00};
inline constexpr Colour ButtonText{0x00, 0x00, 0x00};
inline constexpr Colour DisabledText{0x80, 0x80, 0x80};
inline constexpr Colour BoxBorder{0x40, 0x40, 0x40};
inline constexpr Colour ButtonBorder{0x60, 0x60, 0x60};
inline constexpr Colour FocusBorder{0x00, 0x00, 0x00};
// Where a window draws its focus as a ring around the control (the web
// page): a line of FocusBorder, with one of FocusHalo between it and the
// control, so that it shows against any face and any background.
inline constexpr Colour FocusHalo{0xFF, 0xFF, 0xFF};
inline constexpr int FocusRingWidth = 2; // each line's, in pixels at 96 dpi
// The borders' widths in pixels at 96 dpi: a box's plain line, a button's
// raised edge (sunk while it looks pressed).
inline constexpr int BoxBorderWidth = 1;
inline constexpr int ButtonBorderWidth = 2;

// The controls' font: the face named first, or the first of the others the
// system has. Bold throughout.
inline constexpr std::array<std::string_view, 3> FontFaces{"MS Sans Serif", "Liberation Sans",
                                                           "DejaVu Sans"};
inline constexpr int FontWeight = 700;

// How long a button looks pressed after its key ran its command.
inline constexpr std::chrono::milliseconds PressLook{100};

// In tab order, which is also the order the controls are made in.
// clang-format off
inline constexpr std::array<ControlLook, 8> Controls{{
    {Control::Text1,    Kind::SeveralLineBox, { 120,  120, 5655, 1935}, "",       {0xFF, 0xFF, 0xC0}, {0x00, 0x00, 0xFF}, 135},
    {Control::Text2,    Kind::SeveralLineBox, { 120, 2160, 5655, 1215}, "",       {0xFF, 0xE0, 0xC0}, {0xC0, 0x00, 0xC0}, 135},
    {Control::Text3,    Kind::OneLineBox,     { 120, 3480, 5655,  510}, "",       {0xFF, 0x80, 0x80}, {0xFF, 0xFF, 0xFF}, 135},
    {Control::Command1, Kind::Button,         {4080, 4200, 1695,  495}, "NEXT",   {0x80, 0xFF, 0xFF}, ButtonText,         135},
    {Control::Command2, Kind::Button,         {2160, 4200, 1695,  495}, "RESET",  {0xFF, 0x80, 0xFF}, ButtonText,         135},
    {Control::Text4,    Kind::OneLineBox,     {2160, 4800, 1695,  495}, "",       {0x80, 0x00, 0x80}, {0xFF, 0xFF, 0xFF}, 120},
    {Control::Command3, Kind::Button,         {4080, 4800, 1695,  495}, "ANSWER", {0xFF, 0xFF, 0x00}, ButtonText,         135},
    {Control::Image1,   Kind::Picture,        { 120, 4080, 1875, 1305}, "",       Background,         Background,         135},
}};
// clang-format on

// The row of `control`.
const ControlLook& lookOf(Control control);

// Twips as pixels at `dpi` dots to the inch (96: plain pixels), rounded.
int pixels(int twips, int dpi);

// The program's name, as its title.
inline constexpr std::string_view ProgramTitle = "Pellucor";

// The windows other than the main one, each titled here.
enum class Dialog { Report, OpenQuiz, CheckQuiz, SaveWebPage, SaveQuiz, About };
std::string_view dialogTitle(Dialog dialog);

} // namespace screen::look
