/*
 * Plays cues with sndPlaySound, which returns at once under SND_ASYNC; a found file goes by its
 * wide path, any other name by its bytes to the system's search.
 */
#include "winmmcues.h"

#include <string>
#include <utility>
#include <windows.h>
// mmsystem.h builds on the types that windows.h declares.
#include <mmsystem.h>

WinmmCues::WinmmCues(std::filesystem::path programDirectory)
    : PlacedCues(std::move(programDirectory)) {
}

void WinmmCues::playCue(std::string_view name) {
    if (const std::optional<std::filesystem::path> file = locateCue(name, places())) {
        sndPlaySoundW(file->c_str(), SND_ASYNC);
        return;
    }
    const std::string fileName(name);
    sndPlaySoundA(fileName.c_str(), SND_ASYNC);
}
