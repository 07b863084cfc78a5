#pragma once

#include "placedcues.h"

// Cues through the Windows multimedia call, which plays in the background and
// follows the system's sound settings. A cue found in one of the program's
// places is played by its full path; any other name is left to the system's
// own search, which plays the system's default sound when it finds nothing.
class WinmmCues : public PlacedCues {
public:
    explicit WinmmCues(std::filesystem::path programDirectory);

    void playCue(std::string_view name) override;
};
