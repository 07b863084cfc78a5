#pragma once

// The interface of the module that plays cues through libcanberra. The module
// is a shared library beside the program, loaded with the first cue, so that
// starting the program does not load libcanberra and the sound libraries
// behind it. It is found by one symbol, CanberraPlayerSymbol.

extern "C" {

struct CanberraPlayer {
    // A sound context for the program, or null when there is none.
    void* (*open)();
    // Cuts off the cue before, then plays `file`, or the desktop's "bell"
    // when `file` is null or cannot be played.
    void (*play)(void* context, const char* file);
    void (*close)(void* context);
};

// The module's one entry point.
const CanberraPlayer* pellucorCanberraPlayer();
}

inline constexpr const char* CanberraPlayerSymbol = "pellucorCanberraPlayer";
inline constexpr const char* CanberraModuleName = "pellucor-canberra.so";
