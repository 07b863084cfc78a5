// The libcanberra module: every call into libcanberra is here.
#include "canberraplayer.h"

#include <canberra.h>
#include <cstdint>

namespace {

// Every cue plays under one id, so cancelling it stops the cue before.
constexpr std::uint32_t CueId = 1;

// Gives the player a context named and iconed for the program, or null when libcanberra cannot
// create one; the result of setting those names is not checked, so a context is returned either
// way.
void* openContext() {
    ca_context* context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS) {
        return nullptr;
    }
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Pellucor", CA_PROP_APPLICATION_ID,
                            "pellucor", CA_PROP_APPLICATION_ICON_NAME, "pellucor", nullptr);
    return context;
}

void play(void* opened, const char* file) {
    auto* context = static_cast<ca_context*>(opened);
    // Cancelling the shared id first cuts off any cue still playing, so cues never overlap.
    ca_context_cancel(context, CueId);
    if (file != nullptr && ca_context_play(context, CueId, CA_PROP_MEDIA_FILENAME, file,
                                           CA_PROP_MEDIA_ROLE, "event", nullptr) == CA_SUCCESS) {
        return;
    }
    // Reached when no file was found or the file would not play; the desktop's "bell" event then
    // sounds under the same id.
    ca_context_play(context, CueId, CA_PROP_EVENT_ID, "bell", CA_PROP_MEDIA_ROLE, "event", nullptr);
}

void closeContext(void* context) {
    ca_context_destroy(static_cast<ca_context*>(context));
}

// Static storage keeps the table, and the pointer handed out below, valid while the module stays
// loaded.
constexpr CanberraPlayer Player{&openContext, &play, &closeContext};

} // namespace

const CanberraPlayer* pellucorCanberraPlayer() {
    return &Player;
}
