#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

namespace shell {

// What the user asked for on the command line:
//   pellucor [--shuffle] [FOLDER | FILE]
//   pellucor --web-page OUT.html [FOLDER | FILE]
//   pellucor --save-quiz OUT [FOLDER | FILE]
struct CommandLine {
    std::optional<std::filesystem::path> quiz; // none: the quiz beside the program
    bool shuffle = false;
    std::optional<std::filesystem::path> webPage;  // the page to write, with no window
    std::optional<std::filesystem::path> saveQuiz; // where to save the quiz, with no window
};

// An option of the window toolkit's own, such as "-platform" with its value,
// passed through to the toolkit untouched.
struct ToolkitOption {
    std::string_view name; // with its one dash: "-platform"
    bool takesValue;
};

struct ParsedCommandLine {
    CommandLine commandLine;
    std::optional<int> exitStatus; // set when the program is done already
    // Where the toolkit's own options stand in argv, after the program's name
    // at 0: the arguments to hand to the toolkit.
    std::vector<std::size_t> toolkitArguments{0};
};

// Reads the arguments as the system gives them, before any window system is
// needed: --help and --version print to `out` and end the program with 0, a
// mistake is named on `err` and ends it with 2. The value of --web-page and
// --save-quiz is always the argument that follows it (or follows "="), and
// an empty one is a mistake. The paths are kept exactly as given: bytes on
// Linux, wide characters on Windows. Nothing is read or written here.
ParsedCommandLine parseCommandLine(std::span<char* const> arguments, std::ostream& out,
                                   std::ostream& err,
                                   std::span<const ToolkitOption> toolkitOptions = {});
ParsedCommandLine parseCommandLine(std::span<wchar_t* const> arguments, std::ostream& out,
                                   std::ostream& err);

// Carries out --web-page or --save-quiz, which open no window: the exit
// status, 0 when the file was written (what the two files could not carry
// as it was is named on `err`), 1 when it was not, with why on `err`.
// Nothing when the command line asks for the window.
std::optional<int> runWithoutWindow(const CommandLine& commandLine, std::ostream& err);

} // namespace shell
