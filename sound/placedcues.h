#pragma once

#include "cuesearch.h"
#include "cueservice.h"

#include <filesystem>
#include <utility>

// What every cue service has in common: the places it looks for a cue in
// (cuesearch.h), the program's directory from the start and the folder of
// the quiz on show as it changes. Each service plays what locateCue finds
// there, or the default sound.
class PlacedCues : public CueService {
public:
    void setQuizFolder(std::filesystem::path folder) override {
        places_.quizFolder = std::move(folder);
    }

protected:
    explicit PlacedCues(std::filesystem::path programDirectory)
        : places_{{}, std::move(programDirectory)} {}

    const CuePlaces& places() const { return places_; }

private:
    CuePlaces places_;
};
