#include "program.h"

#include <cstdlib>

// The arguments as the C runtime splits the command line, as the system's
// own CommandLineToArgvW does (which would load shell32 at start-up).
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    return runProgram(instance, {__wargv, static_cast<std::size_t>(__argc)}, showCommand);
}
