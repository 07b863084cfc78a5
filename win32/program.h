#pragma once

#include <span>
#include <windows.h>

// Everything the program does, from its command line to its exit status:
// what wWinMain runs, and what the start-up probe runs.
int runProgram(HINSTANCE instance, std::span<wchar_t* const> arguments, int showCommand);
