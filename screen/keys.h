#pragma once

#include "controls.h"

#include <optional>
#include <string>
#include <string_view>

namespace screen {

// A key press as a window sees it, in the words browsers use for keys
// (KeyboardEvent.key and .code), which every window fills from its own.
struct KeyPress {
    // What the key types, in UTF-8, as the layout in use types it without
    // Ctrl ("n", "N" with Caps Lock on, "ı", "מ", "'"); for a key that types
    // nothing, its name (keyName: "ArrowRight", "Home", "F5").
    std::string text{};
    // The key's place on the keyboard, named after the letter a US layout
    // types there ("KeyN"); empty where the window cannot tell it.
    std::string place{};
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool meta = false;
    bool inBox = false;     // a text box of the window has the focus
    bool composing = false; // an input method is composing text
};

// The action of the key map (KeyMap) that `press` presses, if any.
//
// A letter key counts by the letter typed, Caps Lock on or off: "n" is NEXT
// wherever a layout puts it. Only a layout that types the letters of a
// script other than Latin (Hebrew, Cyrillic, Greek, Arabic and the like) has
// its letter keys count by their place: "מ" or "т" on the key where a US
// layout has N is NEXT. A key that types a Latin letter other than the
// key's own ("ı" on a Turkish layout), a digit or a mark ("'" on a French
// one) is none of the key map's, wherever it lies. A focused text box keeps
// the keys that move its caret, and an input method its own keys.
std::optional<Action> actionOfKey(const KeyPress& press);

// Whether `press` opens the window's context menu (MenuKeys), wherever the
// focus is: in a text box too, whose own menu a right click gives.
bool opensMenu(const KeyPress& press);

// A key that types nothing, as KeyPress::text names it: "ArrowRight" for
// Key::Right; the letter keys by their small letter, "n".
std::string_view keyName(Key key);

// The place of the key with the PC scan code `scanCode` (set 1, as Windows
// numbers the keys, and Linux's evdev too), for the letter keys: "KeyN" for
// 0x31. Empty for any other key.
std::string placeOfScanCode(unsigned scanCode);

} // namespace screen
