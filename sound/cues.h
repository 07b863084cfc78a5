#pragma once

#include <array>
#include <string_view>

// The program's sound cues, by the wave files that hold them: one for each
// button's command.
namespace cue {

inline constexpr std::string_view Next = "LASER.WAV";
inline constexpr std::string_view Reset = "DRUMROLL.WAV";
inline constexpr std::string_view Answer = "CHIMES.WAV";

inline constexpr std::array<std::string_view, 3> All{Next, Reset, Answer};

} // namespace cue
