#pragma once

#include <string_view>

// Where the program's console output (--help, --version, a mistake on the
// command line) goes: to where the program's output is redirected; else to
// the console it was started from; else, started from Explorer, into a
// message box. `isError` picks the error stream and the box's icon.
void writeToUser(std::string_view utf8, bool isError);
