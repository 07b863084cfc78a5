/*
 * Turns the look table's raw values into what a window uses: a colour as hex text, the row of a
 * control, twips scaled to pixels at a given dpi, and the title of each dialog.
 */
#include "look.h"

#include <algorithm>
#include <cstdio>

namespace screen::look {

std::string hexText(Colour colour) {
    // Seven characters for "#RRGGBB" plus the terminating null; a uint8_t channel never needs more
    // than two hex digits.
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02X%02X%02X", colour.red, colour.green, colour.blue);
    return text.data();
}

const ControlLook& lookOf(Control control) {
    // The result is dereferenced unchecked, so `control` must be one of the controls that have a
    // row in Controls.
    return *std::find_if(Controls.begin(), Controls.end(),
                         [control](const ControlLook& row) { return row.control == control; });
}

int pixels(int twips, int dpi) {
    const long long scaled = static_cast<long long>(twips) * dpi;
    // The product is taken in long long so it cannot overflow int, and half an inch is added
    // before dividing so the result rounds to nearest: 1695 twips at 144 dpi is 244080, plus 720,
    // over 1440, gives 170.
    return static_cast<int>((scaled + TwipsPerInch / 2) / TwipsPerInch);
}

std::string_view dialogTitle(Dialog dialog) {
    switch (dialog) {
    case Dialog::Report:
        return ProgramTitle;
    case Dialog::OpenQuiz:
        return "Open Quiz";
    case Dialog::CheckQuiz:
        return "Check Quiz";
    case Dialog::SaveWebPage:
        return "Save as Web Page";
    case Dialog::SaveQuiz:
        return "Save Quiz As";
    case Dialog::About:
        return "About Pellucor";
    }
    // A Dialog value outside the named ones gets the program's title.
    return ProgramTitle;
}

} // namespace screen::look
