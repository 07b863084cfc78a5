#pragma once

#include "placedcues.h"

// Cues for the web page, played by the browser's Web Audio through the
// page's script: the cue is looked for as on the desktop, in the page's
// in-memory file system, and the page plays the file it is given, or a short
// bell of its own when there is none.
class WebCues : public PlacedCues {
public:
    explicit WebCues(std::filesystem::path programDirectory);

    void playCue(std::string_view name) override;
};
