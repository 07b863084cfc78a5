#pragma once

#include "cueservice.h"

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

// Where a cue named `name` is found: the current directory first, then
// `programDirectory`; nothing when it is in neither.
std::optional<std::filesystem::path> locateCue(std::string_view name,
                                               const std::filesystem::path& programDirectory);

// Cues through the freedesktop sound system. A cue is looked for in the
// current directory, then in the program's directory; when it is in
// neither, or cannot be played, the desktop's "bell" plays in its place.
//
// Starting a stream waits for the sound server, which can take milliseconds,
// so the cues are played by a thread of their own, started with the first
// cue: playCue only hands the name over and returns at once.
class CanberraCues : public CueService {
public:
    explicit CanberraCues(std::filesystem::path programDirectory);

    void playCue(std::string_view name) override;

private:
    void play(const std::stop_token& stop);
    std::optional<std::string> nextCue(const std::stop_token& stop);

    std::filesystem::path programDirectory_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::optional<std::string> pending_; // the newest cue not yet started
    std::jthread player_;                // last: stopped and joined first
};
