#pragma once

#include "screen/controls.h"

#include <optional>
#include <string>

namespace web {

// A key press as the browser describes it (KeyboardEvent): `key` is what
// the layout types ("n", "מ", "ArrowRight", "F5"), `code` the key's place
// on the keyboard ("KeyN").
struct KeyEvent {
    std::string key;
    std::string code;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool meta = false;
    bool inBox = false;     // a text box of the window has the focus
    bool composing = false; // an input method is composing text
};

// The action of the key map (screen::KeyMap) that `event` presses, if any.
// A letter key counts by the letter typed, with Caps Lock on too; where the
// layout types no Latin letter, by the key's place. A focused text box keeps
// the keys that move its caret, and an input method its own keys.
std::optional<screen::Action> actionOfKey(const KeyEvent& event);

} // namespace web
