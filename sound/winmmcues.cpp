#include "winmmcues.h"

#include <string>
#include <utility>
#include <windows.h>
// mmsystem.h builds on the types that windows.h declares.
#include <mmsystem.h>

WinmmCues::WinmmCues(std::filesystem::path programDirectory)
    : places_{{}, std::move(programDirectory)} {
}

void WinmmCues::playCue(std::string_view name) {
    if (const std::optional<std::filesystem::path> file = locateCue(name, places_)) {
        sndPlaySoundW(file->c_str(), SND_ASYNC);
        return;
    }
    const std::string fileName(name);
    sndPlaySoundA(fileName.c_str(), SND_ASYNC);
}

void WinmmCues::setQuizFolder(std::filesystem::path folder) {
    places_.quizFolder = std::move(folder);
}
