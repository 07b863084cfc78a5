/*
 * Finds which entry of screen::KeyMap a browser key press stands for: browserKey names each map
 * key as KeyboardEvent.key does, matches compares that name with the event, and actionOfKey takes
 * the first entry whose Ctrl state and key both match.
 */
#include "keys.h"

#include <algorithm>
#include <string_view>

namespace web {

namespace {

// A key as the browser names it in KeyboardEvent.key.
std::string_view browserKey(screen::Key key) {
    switch (key) {
    case screen::Key::N:
        return "n";
    case screen::Key::R:
        return "r";
    case screen::Key::A:
        return "a";
    case screen::Key::Right:
        return "ArrowRight";
    case screen::Key::Home:
        return "Home";
    case screen::Key::Down:
        return "ArrowDown";
    case screen::Key::O:
        return "o";
    case screen::Key::F5:
        return "F5";
    case screen::Key::F10:
        return "F10";
    case screen::Key::Menu:
        return "ContextMenu";
    }
    // A key with no case gives an empty name, which only an empty event key equals.
    return {};
}

bool isLatinLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// One character typed, in UTF-8: one byte below 0x80, or a lead byte and
// its continuation bytes.
bool isOneCharacter(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    // Only the lead byte sets the length: "מ" leads with 0xD7, so two bytes are expected.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return text.size() == length;
}

bool matches(const KeyEvent& event, std::string_view key) {
    // Names longer than one character, such as "ArrowRight", must match exactly.
    if (key.size() != 1) {
        return event.key == key;
    }
    if (event.key.size() == 1 && isLatinLetter(event.key[0])) {
        // Comparing upper cases lets "N" typed with Caps Lock match "n".
        return upper(event.key[0]) == upper(key[0]);
    }
    // A single non-Latin character falls back to the key's place: "מ" with code "KeyN" matches
    // "n".
    return isOneCharacter(event.key) && event.code == "Key" + std::string(1, upper(key[0]));
}

} // namespace

std::optional<screen::Action> actionOfKey(const KeyEvent& event) {
    // Alt, Shift or Meta held never triggers an action, while Ctrl must equal the entry's own
    // Ctrl.
    if (event.composing || event.alt || event.shift || event.meta) {
        return std::nullopt;
    }
    const auto binding =
        std::find_if(screen::KeyMap.begin(), screen::KeyMap.end(), [&](const auto& each) {
            return each.ctrl == event.ctrl && matches(event, browserKey(each.key));
        });
    // Only the first match counts, so a box-kept entry blocks later entries for the same key.
    if (binding == screen::KeyMap.end() || (binding->boxKeepsIt && event.inBox)) {
        return std::nullopt;
    }
    return binding->action;
}

} // namespace web
