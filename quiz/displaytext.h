#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quiz {

// How many characters of an entry a text box shows: enough for any question
// or answer a person writes, and few enough that a box lays out and paints
// them at once. The deck keeps every entry whole.
inline constexpr std::int32_t DisplayLimit = 8192;

// The text a box shows for `entry` (UTF-8): the whole entry when it has at
// most DisplayLimit characters, otherwise its first DisplayLimit - 1
// characters and "…" (U+2026), DisplayLimit characters in all.
std::string displayText(std::string_view entry);

} // namespace quiz
