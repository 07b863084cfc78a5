#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

// Plays the program's short sound cues. A cue starts at once and plays on
// while the program goes on; a new cue cuts off one still playing. A cue is
// looked for in the folder of the quiz on show, then in the current
// directory, then in the program's directory; when it is in none of them, or
// cannot be played, the desktop's default sound plays in its place. Whatever
// the sound system answers, playing a cue never fails the caller. Its calls
// come from one thread, the window's; a service that plays on a thread of its
// own keeps that thread in step itself.
class CueService {
public:
    virtual ~CueService() = default;

    // `name` is a wave file's name, one of cues.h, with no directory.
    virtual void playCue(std::string_view name) = 0;

    // The folder of the quiz now on show, where cues are looked for first.
    // Empty, as at the start, for the program's own quiz: its cues are then
    // looked for in the current directory first.
    virtual void setQuizFolder(std::filesystem::path folder) = 0;

protected:
    CueService() = default;
    CueService(const CueService&) = default;
    CueService& operator=(const CueService&) = default;
};

// The cue service of the system the program runs on, looking for cues beside
// the program in `programDirectory` (see programdirectory.h).
std::unique_ptr<CueService> makeCueService(std::filesystem::path programDirectory);
