#include "winmmcues.h"

#include <windows.h>

#include <mmsystem.h>
#include <string>

void WinmmCues::playCue(std::string_view name) {
    const std::string fileName(name);
    sndPlaySoundA(fileName.c_str(), SND_ASYNC);
}
