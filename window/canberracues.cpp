/*
 * Plays sound cues through libcanberra. A context is made on the first cue and kept until the
 * object ends. A cue is looked for as a file of that name in the current directory, then in the
 * program's directory. When none is found, or it fails to play, the desktop's bell event plays
 * instead.
 */
#include "canberracues.h"

#include <canberra.h>
#include <string>
#include <system_error>
#include <utility>

namespace {

// Every cue plays under one id, so cancelling it stops the cue before.
constexpr std::uint32_t CueId = 1;

// Errors such as a missing file count as not playable, with no exception thrown.
bool isPlayableFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

CanberraCues::CanberraCues(std::filesystem::path programDirectory)
    : programDirectory_(std::move(programDirectory)) {
}

CanberraCues::~CanberraCues() {
    if (context_ != nullptr) {
        ca_context_destroy(context_);
    }
}

void CanberraCues::playCue(std::string_view name) {
    if (!openContext()) {
        return;
    }
    ca_context_cancel(context_, CueId);
    if (const auto file = locateCue(name, programDirectory_)) {
        if (ca_context_play(context_, CueId, CA_PROP_MEDIA_FILENAME, file->c_str(),
                            CA_PROP_MEDIA_ROLE, "event", nullptr) == CA_SUCCESS) {
            return;
        }
    }
    ca_context_play(context_, CueId, CA_PROP_EVENT_ID, "bell", CA_PROP_MEDIA_ROLE, "event",
                    nullptr);
}

bool CanberraCues::openContext() {
    if (context_ != nullptr) {
        return true;
    }
    if (ca_context_create(&context_) != CA_SUCCESS) {
        // Cleared so that a failed create is tried again on the next cue.
        context_ = nullptr;
        return false;
    }
    ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Pellucor", CA_PROP_APPLICATION_ID,
                            "pellucor", CA_PROP_APPLICATION_ICON_NAME, "pellucor", nullptr);
    return true;
}

std::optional<std::filesystem::path> locateCue(std::string_view name,
                                               const std::filesystem::path& programDirectory) {
    std::error_code error;
    // When the current directory cannot be read it is skipped, and the program's directory is
    // still tried.
    const std::filesystem::path here = std::filesystem::current_path(error) / name;
    if (!error && isPlayableFile(here)) {
        return here;
    }
    const std::filesystem::path beside = programDirectory / name;
    if (isPlayableFile(beside)) {
        return beside;
    }
    return std::nullopt;
}
