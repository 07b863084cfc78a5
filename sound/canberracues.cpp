#include "canberracues.h"

#include <canberra.h>
#include <memory>
#include <utility>

namespace {

// Every cue plays under one id, so cancelling it stops the cue before.
constexpr std::uint32_t CueId = 1;

using Context = std::unique_ptr<ca_context, decltype(&ca_context_destroy)>;

Context openContext() {
    ca_context* context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS) {
        return {nullptr, &ca_context_destroy};
    }
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Pellucor", CA_PROP_APPLICATION_ID,
                            "pellucor", CA_PROP_APPLICATION_ICON_NAME, "pellucor", nullptr);
    return {context, &ca_context_destroy};
}

// Cuts off the cue before, then plays the file, or the bell when there is none.
void playOn(ca_context* context, const std::optional<std::filesystem::path>& file) {
    ca_context_cancel(context, CueId);
    if (file && ca_context_play(context, CueId, CA_PROP_MEDIA_FILENAME, file->c_str(),
                                CA_PROP_MEDIA_ROLE, "event", nullptr) == CA_SUCCESS) {
        return;
    }
    ca_context_play(context, CueId, CA_PROP_EVENT_ID, "bell", CA_PROP_MEDIA_ROLE, "event", nullptr);
}

} // namespace

CanberraCues::CanberraCues(std::filesystem::path programDirectory)
    : places_{{}, std::move(programDirectory)} {
}

void CanberraCues::playCue(std::string_view name) {
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::string(name); // replaces a cue not yet started
    }
    if (!player_.joinable()) {
        player_ = std::jthread([this](const std::stop_token& stop) { play(stop); });
    }
    wake_.notify_one();
}

void CanberraCues::setQuizFolder(std::filesystem::path folder) {
    const std::lock_guard lock(mutex_);
    places_.quizFolder = std::move(folder);
}

void CanberraCues::play(const std::stop_token& stop) {
    const Context context = openContext();
    while (const std::optional<Cue> cue = nextCue(stop)) {
        if (context) {
            playOn(context.get(), locateCue(cue->name, cue->places));
        }
    }
}

// Waits for a cue, and takes it with the places to look for it; nothing once
// the program is closing.
std::optional<CanberraCues::Cue> CanberraCues::nextCue(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    if (!wake_.wait(lock, stop, [this] { return pending_.has_value(); })) {
        return std::nullopt;
    }
    return Cue{*std::exchange(pending_, std::nullopt), places_};
}
