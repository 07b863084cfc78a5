#include "winmmcues.h"

#include <mmsystem.h>
#include <string>
#include <windows.h>

void WinmmCues::playCue(std::string_view name) {
    const std::string fileName(name);
    sndPlaySoundA(fileName.c_str(), SND_ASYNC);
}
