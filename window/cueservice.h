#pragma once

#include <string_view>

// Plays the program's short sound cues. A cue starts at once and plays on
// while the program goes on; a new cue cuts off one still playing. Whatever
// the sound system answers, playing a cue never fails the caller.
class CueService {
public:
    virtual ~CueService() = default;

    // `name` is a wave file's name, such as "LASER.WAV", with no directory.
    virtual void playCue(std::string_view name) = 0;

protected:
    CueService() = default;
    CueService(const CueService&) = default;
    CueService& operator=(const CueService&) = default;
};
