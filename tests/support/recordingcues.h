#pragma once

#include "sound/cueservice.h"

#include <functional>
#include <string>
#include <vector>

// Records the cues asked for instead of playing them, and lets a test look at
// the window at the moment each cue starts.
class RecordingCues : public CueService {
public:
    void playCue(std::string_view name) override {
        names.emplace_back(name);
        if (onCue) {
            onCue();
        }
    }

    void setQuizFolder(std::filesystem::path folder) override { quizFolder = std::move(folder); }

    std::vector<std::string> names;
    std::filesystem::path quizFolder;
    std::function<void()> onCue;
};
