#pragma once

#include "cueservice.h"

// Cues through the Windows multimedia call, which searches for the file
// itself and plays the system's default sound when it finds none.
class WinmmCues : public CueService {
public:
    void playCue(std::string_view name) override;
};
