#pragma once

#include "cueservice.h"

#include <filesystem>
#include <optional>

struct ca_context;

// Where a cue named `name` is found: the current directory first, then
// `programDirectory`; nothing when it is in neither.
std::optional<std::filesystem::path> locateCue(std::string_view name,
                                               const std::filesystem::path& programDirectory);

// Cues through the freedesktop sound system. A cue is looked for in the
// current directory, then in the program's directory; when it is in
// neither, or cannot be played, the desktop's "bell" plays in its place.
class CanberraCues : public CueService {
public:
    explicit CanberraCues(std::filesystem::path programDirectory);
    ~CanberraCues() override;

    CanberraCues(const CanberraCues&) = delete;
    CanberraCues& operator=(const CanberraCues&) = delete;

    void playCue(std::string_view name) override;

private:
    bool openContext();

    std::filesystem::path programDirectory_;
    ca_context* context_ = nullptr; // opened on the first cue, not at start-up
};
