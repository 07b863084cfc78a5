/*
 * Chooses the platform's cue service when compiling, Windows multimedia, the page's script or
 * libcanberra, and hands it the program directory.
 */
#include "cueservice.h"

#if defined(_WIN32)
#include "winmmcues.h"
using PlatformCues = WinmmCues;
#elif defined(__EMSCRIPTEN__)
#include "webcues.h"
using PlatformCues = WebCues;
#else
#include "canberracues.h"
using PlatformCues = CanberraCues;
#endif

std::unique_ptr<CueService> makeCueService(std::filesystem::path programDirectory) {
    return std::make_unique<PlatformCues>(std::move(programDirectory));
}
