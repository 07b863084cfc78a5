#include "keys.h"

#include "quiz/textcodec.h"

#include <algorithm>
#include <array>

namespace screen {

namespace {

using quiz::CodePoints;

// The blocks of the scripts other than Latin whose letters a keyboard layout
// types on the letter keys.
constexpr std::array OtherScripts{
    CodePoints{0x0370, 0x052F}, // Greek, Coptic, Cyrillic
    CodePoints{0x0530, 0x109F}, // Armenian, Hebrew, Arabic, Syriac, Thaana, the scripts of India,
                                // Thai, Lao, Tibetan, Myanmar
    CodePoints{0x10A0, 0x18AF}, // Georgian, Hangul Jamo, Ethiopic, Cherokee, Canadian syllabics,
                                // Ogham, Runic, Khmer, Mongolian
    CodePoints{0x1C80, 0x1CBF}, // Cyrillic and Georgian extended
    CodePoints{0x1F00, 0x1FFF}, // Greek extended
    CodePoints{0x2DE0, 0x2DFF}, // Cyrillic extended
    CodePoints{0x3040, 0x318F}, // kana, Bopomofo, Hangul compatibility Jamo
    CodePoints{0x4E00, 0x9FFF}, // CJK ideographs
    CodePoints{0xA640, 0xA69F}, // Cyrillic extended
    CodePoints{0xAC00, 0xD7AF}, // Hangul syllables
    CodePoints{0xFB1D, 0xFDFF}, // Hebrew and Arabic presentation forms
    CodePoints{0xFE70, 0xFEFF}, // Arabic presentation forms
    CodePoints{0xFF66, 0xFFDC}, // half-width kana and Hangul
};

// The marks and digits within those blocks.
constexpr std::array NoLetters{
    // Greek question mark, tonos, ano teleia
    CodePoints{0x037E, 0x037E},
    CodePoints{0x0384, 0x0387},
    // Armenian full stop and hyphen
    CodePoints{0x0589, 0x058A},
    // Hebrew punctuation
    CodePoints{0x05BE, 0x05BE},
    CodePoints{0x05C0, 0x05C0},
    CodePoints{0x05C3, 0x05C3},
    CodePoints{0x05F3, 0x05F4},
    // Arabic signs, punctuation, digits
    CodePoints{0x0600, 0x061F},
    CodePoints{0x0660, 0x066D},
    CodePoints{0x06D4, 0x06D4},
    CodePoints{0x06F0, 0x06F9},
};

bool isLatinLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool isOtherScriptsLetter(char32_t c) {
    return quiz::isWithin(c, OtherScripts) && !quiz::isWithin(c, NoLetters);
}

char32_t upper(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

// The one character `utf8` holds; none for more, for less, or for bytes
// that are not UTF-8.
std::optional<char32_t> oneCharacter(std::string_view utf8) {
    const quiz::Utf8Character first = quiz::firstCharacter(utf8);
    return first.size == utf8.size() ? first.codePoint : std::nullopt;
}

// A letter key by the letter typed, or by its place when the layout types a
// letter of another script there.
bool pressesLetter(const KeyPress& press, char32_t letter) {
    const std::optional<char32_t> typed = oneCharacter(press.text);
    if (!typed) {
        return false;
    }
    if (isLatinLetter(*typed)) {
        return upper(*typed) == letter;
    }
    return isOtherScriptsLetter(*typed) &&
           press.place == "Key" + std::string(1, static_cast<char>(letter));
}

bool presses(const KeyPress& press, Key key) {
    const std::string_view name = keyName(key);
    if (name.size() == 1) {
        return pressesLetter(press, upper(static_cast<char32_t>(name[0])));
    }
    return press.text == name;
}

} // namespace

std::optional<Action> actionOfKey(const KeyPress& press) {
    if (press.composing || press.alt || press.shift || press.meta) {
        return std::nullopt;
    }
    const auto binding = std::find_if(KeyMap.begin(), KeyMap.end(), [&](const KeyBinding& each) {
        return each.ctrl == press.ctrl && presses(press, each.key);
    });
    if (binding == KeyMap.end() || (binding->boxKeepsIt && press.inBox)) {
        return std::nullopt;
    }
    return binding->action;
}

bool opensMenu(const KeyPress& press) {
    return !press.ctrl && !press.alt && !press.meta &&
           std::any_of(MenuKeys.begin(), MenuKeys.end(), [&press](const MenuKey& each) {
               return each.shift == press.shift && press.text == keyName(each.key);
           });
}

std::string_view keyName(Key key) {
    switch (key) {
    case Key::N:
        return "n";
    case Key::R:
        return "r";
    case Key::A:
        return "a";
    case Key::Right:
        return "ArrowRight";
    case Key::Home:
        return "Home";
    case Key::Down:
        return "ArrowDown";
    case Key::O:
        return "o";
    case Key::F5:
        return "F5";
    case Key::F10:
        return "F10";
    case Key::Menu:
        return "ContextMenu";
    }
    return {};
}

std::string placeOfScanCode(unsigned scanCode) {
    // The letter rows of a PC keyboard, from the scan code at each row's start.
    constexpr std::array<std::pair<unsigned, std::string_view>, 3> Rows{{
        {0x10, "QWERTYUIOP"},
        {0x1E, "ASDFGHJKL"},
        {0x2C, "ZXCVBNM"},
    }};
    for (const auto& [first, letters] : Rows) {
        if (scanCode >= first && scanCode < first + letters.size()) {
            return "Key" + std::string(1, letters[scanCode - first]);
        }
    }
    return {};
}

} // namespace screen
