#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Characters that show as nothing, or as a blank that is not one: the
// check names each of them where it quotes a line, since a teacher cannot
// see them.
namespace check {

struct NamedCharacter {
    std::string_view utf8;
    std::string_view name; // "no-break space"
    std::string_view code; // "U+00A0"
    bool zeroWidth = true; // shows as nothing, rather than as a blank
};

// What a name is written between where a line is quoted: "⟨" and "⟩".
inline constexpr std::string_view NameOpening = "\xE2\x9F\xA8";
inline constexpr std::string_view NameClosing = "\xE2\x9F\xA9";

// The named character `text` begins with, if it begins with one.
std::optional<NamedCharacter> namedCharacterAt(std::string_view text);

// "⟨no-break space U+00A0⟩".
std::string nameOf(const NamedCharacter& character);

// `text` with each named character written as its name, and each control
// character but the line feed and the tab too.
std::string visibleText(std::string_view text);

// `text` with each control character but the line feed and the tab written
// as its name, "⟨ESC⟩", "⟨U+0085⟩": what a terminal is sent is text, never
// a command to it.
std::string controlsNamed(std::string_view text);

// How many bytes of named characters and blanks (spaces, tabs) `text`
// begins with, and ends with.
std::size_t invisibleAtStart(std::string_view text);
std::size_t invisibleAtEnd(std::string_view text);

// Whether `text` holds nothing but named characters and blanks.
bool isInvisible(std::string_view text);

// "⟨zero-width space U+200B⟩ and ⟨byte-order mark U+FEFF⟩": the named
// characters of `text`, each once.
std::string namesIn(std::string_view text);

// A character that looks like `c`, an ASCII character of the quiz's syntax,
// but is not: where the first one in `text` stands, and what it is.
struct LookAlike {
    std::size_t at = 0; // byte offset in the text
    NamedCharacter character;
};
std::optional<LookAlike> findLookAlike(std::string_view text, char c);

// The byte-order mark, which joining two files may leave inside a line.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace check
