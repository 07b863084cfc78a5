#include "program.h"

#include <memory>
#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    int count = 0;
    const std::unique_ptr<wchar_t*, decltype(&LocalFree)> arguments(
        CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    if (!arguments) {
        return 1;
    }
    return runProgram(instance, {arguments.get(), static_cast<std::size_t>(count)}, showCommand);
}
