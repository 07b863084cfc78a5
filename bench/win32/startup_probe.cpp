// Pellucor's start-up under Wine (runProgram, exactly what wWinMain runs)
// up to its first frame, then it ends.
#include "firstframe.h"

#include "win32/program.h"

#include <memory>
#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    int count = 0;
    const std::unique_ptr<wchar_t*, decltype(&LocalFree)> arguments(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    firstframe::quitAfterFirstFrame();
    return runProgram(instance, {arguments.get(), static_cast<std::size_t>(count)}, showCommand);
}
