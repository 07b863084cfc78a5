#pragma once

#include "placedcues.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

// Cues through the freedesktop sound system, libcanberra; the desktop's
// "bell" is the default sound.
//
// Starting a stream waits for the sound server, which can take milliseconds,
// so the cues are played by a thread of their own, started with the first
// cue: playCue only hands the name over and returns at once. That thread
// loads libcanberra, through the module beside the program
// (canberraplayer.h), so the program starts without it.
class CanberraCues : public PlacedCues {
public:
    explicit CanberraCues(std::filesystem::path programDirectory);

    void playCue(std::string_view name) override;
    void setQuizFolder(std::filesystem::path folder) override;

private:
    struct Cue {
        std::string name;
        CuePlaces places;
    };

    void play(const std::stop_token& stop);
    std::optional<Cue> nextCue(const std::stop_token& stop);

    std::mutex mutex_; // guards the places and pending_, shared with the player
    std::condition_variable_any wake_;
    std::optional<std::string> pending_; // the newest cue not yet started
    std::jthread player_;                // last: stopped and joined first
};
