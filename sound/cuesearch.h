#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// The folders a cue is looked for in, besides the current directory.
struct CuePlaces {
    std::filesystem::path quizFolder;       // the quiz on show's own; empty for none
    std::filesystem::path programDirectory; // the one that holds the program
};

// Where the cue file `name` is found: in the quiz folder, then in the current
// directory, then in the program's directory. Only a regular file counts.
// Nothing when it is in none of them; every cue service then plays the
// desktop's default sound.
std::optional<std::filesystem::path> locateCue(std::string_view name, const CuePlaces& places);
