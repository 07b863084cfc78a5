#pragma once

#include <string_view>

// Which way a text reads, by its first letter that has a direction of its
// own, as Unicode's bidirectional algorithm finds a paragraph's: "שלום?"
// reads from the right, "42 שלום" too, "DNA של" from the left.
namespace quiz {

enum class Direction {
    LeftToRight,
    RightToLeft,
};

// The direction of `utf8`: that of its first letter of a right-to-left
// script (Hebrew, Arabic, Syriac, Thaana, N'Ko and the like) or of any other
// script; left to right for a text without letters, such as "", "42" or "?".
Direction directionOf(std::string_view utf8);

} // namespace quiz
