/*
 * Holds the screen's control table, Controls, up against a fixed list written in tab order, row by
 * row. For each control it checks the kind, the twip rectangle, the caption, both colours as hex
 * text and the size in tenths of a point. It also checks that lookOf hands back that same row. The
 * window-wide values are checked too, and then twips are converted to pixels at several densities.
 */
#include "screen/look.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using screen::Control;
using namespace screen::look;

// Colours are kept as "#RRGGBB" text so they can be compared through hexText.
struct Expected {
    Control control;
    Kind kind;
    Twips place;
    const char* caption;
    const char* face;
    const char* text;
    // In tenths of a point, so 135 means 13.5 points and 120 means 12.
    int pointTenths;
};

// The window as it was drawn for Pellucor, in tab order: every window builds
// from this one table, so it is checked here once.
TEST(Look, EveryControlStandsWhereItWasDrawnInItsColours) {
    // clang-format off
    const Expected expected[] = {
        {Control::Text1,    Kind::SeveralLineBox, { 120,  120, 5655, 1935}, "",       "#FFFFC0", "#0000FF", 135},
        {Control::Text2,    Kind::SeveralLineBox, { 120, 2160, 5655, 1215}, "",       "#FFE0C0", "#C000C0", 135},
        {Control::Text3,    Kind::OneLineBox,     { 120, 3480, 5655,  510}, "",       "#FF8080", "#FFFFFF", 135},
        {Control::Command1, Kind::Button,         {4080, 4200, 1695,  495}, "NEXT",   "#80FFFF", "#000000", 135},
        {Control::Command2, Kind::Button,         {2160, 4200, 1695,  495}, "RESET",  "#FF80FF", "#000000", 135},
        {Control::Text4,    Kind::OneLineBox,     {2160, 4800, 1695,  495}, "",       "#800080", "#FFFFFF", 120},
        {Control::Command3, Kind::Button,         {4080, 4800, 1695,  495}, "ANSWER", "#FFFF00", "#000000", 135},
        {Control::Image1,   Kind::Picture,        { 120, 4080, 1875, 1305}, "",       "#00FF00", "#00FF00", 135},
    };
    // clang-format on
    ASSERT_EQ(std::size(expected), Controls.size());
    // The rows are paired by index, so if Controls is reordered this fails even when every row is
    // still there.
    for (std::size_t i = 0; i < Controls.size(); ++i) {
        const ControlLook& row = Controls.at(i);
        const Expected& want = expected[i];
        SCOPED_TRACE(std::string(screen::controlName(want.control)));
        EXPECT_EQ(row.control, want.control);
        EXPECT_EQ(row.kind, want.kind);
        EXPECT_EQ(row.place, want.place);
        EXPECT_EQ(row.caption, want.caption);
        EXPECT_EQ(hexText(row.face), want.face);
        EXPECT_EQ(hexText(row.text), want.text);
        EXPECT_EQ(row.pointTenths, want.pointTenths);
        // Comparing addresses requires lookOf to return a reference into Controls, not a row built
        // anew.
        EXPECT_EQ(&lookOf(want.control), &row);
    }
    EXPECT_EQ(ClientArea, (Twips{0, 0, 5910, 5415}));
    EXPECT_EQ(hexText(Background), "#00FF00");
    EXPECT_EQ(FontFaces.front(), "MS Sans Serif");
    EXPECT_EQ(FontWeight, 700);
}

// 15 twips to a pixel at 96 dpi; at other densities rounded to the nearest.
TEST(Look, TwipsBecomePixelsAtTheScreensDensity) {
    const struct {
        int twips, dpi, pixels;
    } cases[] = {
        {5910, BaseDpi, 394}, {5415, BaseDpi, 361}, {5910, 144, 591},
        {5415, 144, 542},     {495, 120, 41},       {0, 144, 0},
    };
    // Pixels are twips × dpi / 1440. So 5910 at 144 dpi gives 591, 5415 gives 541.5, which rounds
    // to 542, and 495 at 120 gives 41.25, which rounds to 41.
    for (const auto& [twips, dpi, shown] : cases) {
        EXPECT_EQ(pixels(twips, dpi), shown) << twips << " twips at " << dpi << " dpi";
    }
}

} // namespace
