// Pellucor's start-up under Wine (runProgram, exactly what wWinMain runs)
// up to its first frame, then it ends. With PELLUCOR_PROBE_READY set, up to
// the first frame once start-up is finished (COM, the accessibility service
// and the tips, which follow the first frame).
#include "firstframe.h"

#include "win32/form1.h"
#include "win32/program.h"

#include <cstdlib>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    const bool ready = std::getenv("PELLUCOR_PROBE_READY") != nullptr;
    firstframe::quitAfterFirstFrame(ready ? form1::FinishStarting : 0);
    return runProgram(instance, {__wargv, static_cast<std::size_t>(__argc)}, showCommand);
}
