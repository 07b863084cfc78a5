#include "direction.h"

#include "textcodec.h"

#include <array>
#include <cstdint>

namespace quiz {

namespace {

// The blocks of the scripts that read from the right.
constexpr std::array RightToLeftBlocks{
    CodePoints{0x0590, 0x08FF},   // Hebrew, Arabic, Syriac, Thaana, N'Ko, Samaritan, Mandaic
    CodePoints{0xFB1D, 0xFDFF},   // Hebrew and Arabic presentation forms
    CodePoints{0xFE70, 0xFEFF},   // Arabic presentation forms B
    CodePoints{0x10800, 0x10FFF}, // old and rare right-to-left scripts
    CodePoints{0x1E800, 0x1EFFF}, // Mende Kikakui, Adlam, Arabic mathematical letters
};

// The blocks that hold no letters: digits, punctuation, symbols, spaces and
// marks, which take the direction of the text around them.
constexpr std::array NeutralBlocks{
    CodePoints{0x0000, 0x0040}, CodePoints{0x005B, 0x0060}, CodePoints{0x007B, 0x00A9},
    CodePoints{0x00AB, 0x00B4}, CodePoints{0x00B6, 0x00B9}, CodePoints{0x00BB, 0x00BF},
    CodePoints{0x00D7, 0x00D7}, CodePoints{0x00F7, 0x00F7}, CodePoints{0x02B9, 0x036F},
    CodePoints{0x2000, 0x2BFF}, CodePoints{0x3000, 0x303F}, CodePoints{0xFE00, 0xFE6F},
    CodePoints{0xFF00, 0xFF20}, CodePoints{0xFFF0, 0xFFFF}, CodePoints{0x1F000, 0x1FFFF},
};

} // namespace

Direction directionOf(std::string_view utf8) {
    // A byte that begins no character is taken as a neutral one.
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [c, size] = firstCharacter(utf8.substr(at));
        at += size;
        if (c && isWithin(*c, RightToLeftBlocks)) {
            return Direction::RightToLeft;
        }
        if (c && !isWithin(*c, NeutralBlocks)) {
            return Direction::LeftToRight;
        }
    }
    return Direction::LeftToRight;
}

} // namespace quiz
