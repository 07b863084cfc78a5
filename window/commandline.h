#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>

// What the user asked for on the command line:
//   pellucor [--shuffle] [FOLDER | FILE]
struct CommandLine {
    std::optional<std::filesystem::path> quiz; // none: the quiz beside the program
    bool shuffle = false;
};

struct ParsedCommandLine {
    CommandLine commandLine;
    std::optional<int> exitStatus; // set when the program is done already
};

// Reads the arguments before any window system is needed: --help and
// --version print to `out` and end the program with 0, a mistake is named on
// `err` and ends it with 2. The quiz path is kept exactly as given.
ParsedCommandLine parseCommandLine(std::span<char* const> arguments, std::ostream& out,
                                   std::ostream& err);
