#include "direction.h"

#include "textcodec.h"

#include <array>
#include <cstdint>

namespace quiz {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// The blocks of the scripts that read from the right.
constexpr std::array RightToLeftBlocks{
    Range{0x0590, 0x08FF},   // Hebrew, Arabic, Syriac, Thaana, N'Ko, Samaritan, Mandaic
    Range{0xFB1D, 0xFDFF},   // Hebrew and Arabic presentation forms
    Range{0xFE70, 0xFEFF},   // Arabic presentation forms B
    Range{0x10800, 0x10FFF}, // old and rare right-to-left scripts
    Range{0x1E800, 0x1EFFF}, // Mende Kikakui, Adlam, Arabic mathematical letters
};

// The blocks that hold no letters: digits, punctuation, symbols, spaces and
// marks, which take the direction of the text around them.
constexpr std::array NeutralBlocks{
    Range{0x0000, 0x0040}, Range{0x005B, 0x0060}, Range{0x007B, 0x00A9},   Range{0x00AB, 0x00B4},
    Range{0x00B6, 0x00B9}, Range{0x00BB, 0x00BF}, Range{0x00D7, 0x00D7},   Range{0x00F7, 0x00F7},
    Range{0x02B9, 0x036F}, Range{0x2000, 0x2BFF}, Range{0x3000, 0x303F},   Range{0xFE00, 0xFE6F},
    Range{0xFF00, 0xFF20}, Range{0xFFF0, 0xFFFF}, Range{0x1F000, 0x1FFFF},
};

bool within(char32_t c, const auto& blocks) {
    for (const Range& range : blocks) {
        if (c >= range.first && c <= range.last) {
            return true;
        }
    }
    return false;
}

} // namespace

Direction directionOf(std::string_view utf8) {
    // A byte that begins no character is taken as a neutral one.
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [c, size] = firstCharacter(utf8.substr(at));
        at += size;
        if (c && within(*c, RightToLeftBlocks)) {
            return Direction::RightToLeft;
        }
        if (c && !within(*c, NeutralBlocks)) {
            return Direction::LeftToRight;
        }
    }
    return Direction::LeftToRight;
}

} // namespace quiz
