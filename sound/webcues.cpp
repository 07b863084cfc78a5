#include "webcues.h"

#include <emscripten/emscripten.h>

// The page's script plays the file at `path` ("": its bell) and returns at
// once; a new cue cuts off the one still playing.
EM_JS(void, playCueInPage, (const char* path), { Module["playCue"](UTF8ToString(path)); });

WebCues::WebCues(std::filesystem::path programDirectory) : PlacedCues(std::move(programDirectory)) {
}

void WebCues::playCue(std::string_view name) {
    const std::optional<std::filesystem::path> file = locateCue(name, places());
    playCueInPage(file ? file->c_str() : "");
}
