/*
 * Finds and names characters a reader cannot see: those that show as nothing or as a blank, and
 * the characters that look like a parenthesis. namedCharacterAt matches the Named table at the
 * front of a text. visibleText, invisibleAtStart, isInvisible and namesIn walk forward through it,
 * and invisibleAtEnd walks backward through namedCharacterBefore. visibleText hands its result to
 * controlsNamed, so control characters get names too. Every function is stateless and reads only
 * the constexpr tables.
 */
#include "characters.h"

#include "quiz/text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace check {

namespace {

// These fill the zeroWidth field: Blank (false) for a character that shows as a blank, Nothing
// (true) for one that shows as nothing.
constexpr bool Blank = false;
constexpr bool Nothing = true;

// Lookups scan the rows in order and take the first match, and each row holds one whole UTF-8
// sequence. The array's size must be kept equal to the number of rows.
constexpr std::array<NamedCharacter, 41> Named = {{
    {"\xC2\xA0", "no-break space", "U+00A0", Blank},
    {"\xC2\xAD", "soft hyphen", "U+00AD", Nothing},
    {"\xCD\x8F", "combining grapheme joiner", "U+034F", Nothing},
    {"\xD8\x9C", "Arabic letter mark", "U+061C", Nothing},
    {"\xE1\xA0\x8E", "Mongolian vowel separator", "U+180E", Nothing},
    {"\xE2\x80\x80", "en quad", "U+2000", Blank},
    {"\xE2\x80\x81", "em quad", "U+2001", Blank},
    {"\xE2\x80\x82", "en space", "U+2002", Blank},
    {"\xE2\x80\x83", "em space", "U+2003", Blank},
    {"\xE2\x80\x84", "three-per-em space", "U+2004", Blank},
    {"\xE2\x80\x85", "four-per-em space", "U+2005", Blank},
    {"\xE2\x80\x86", "six-per-em space", "U+2006", Blank},
    {"\xE2\x80\x87", "figure space", "U+2007", Blank},
    {"\xE2\x80\x88", "punctuation space", "U+2008", Blank},
    {"\xE2\x80\x89", "thin space", "U+2009", Blank},
    {"\xE2\x80\x8A", "hair space", "U+200A", Blank},
    {"\xE2\x80\x8B", "zero-width space", "U+200B", Nothing},
    {"\xE2\x80\x8C", "zero-width non-joiner", "U+200C", Nothing},
    {"\xE2\x80\x8D", "zero-width joiner", "U+200D", Nothing},
    {"\xE2\x80\x8E", "left-to-right mark", "U+200E", Nothing},
    {"\xE2\x80\x8F", "right-to-left mark", "U+200F", Nothing},
    {"\xE2\x80\xA8", "line separator", "U+2028", Blank},
    {"\xE2\x80\xA9", "paragraph separator", "U+2029", Blank},
    {"\xE2\x80\xAA", "left-to-right embedding", "U+202A", Nothing},
    {"\xE2\x80\xAB", "right-to-left embedding", "U+202B", Nothing},
    {"\xE2\x80\xAC", "pop directional formatting", "U+202C", Nothing},
    {"\xE2\x80\xAD", "left-to-right override", "U+202D", Nothing},
    {"\xE2\x80\xAE", "right-to-left override", "U+202E", Nothing},
    {"\xE2\x80\xAF", "narrow no-break space", "U+202F", Blank},
    {"\xE2\x81\x9F", "medium mathematical space", "U+205F", Blank},
    {"\xE2\x81\xA0", "word joiner", "U+2060", Nothing},
    {"\xE2\x81\xA1", "function application", "U+2061", Nothing},
    {"\xE2\x81\xA2", "invisible times", "U+2062", Nothing},
    {"\xE2\x81\xA3", "invisible separator", "U+2063", Nothing},
    {"\xE2\x81\xA4", "invisible plus", "U+2064", Nothing},
    {"\xE2\x81\xA6", "left-to-right isolate", "U+2066", Nothing},
    {"\xE2\x81\xA7", "right-to-left isolate", "U+2067", Nothing},
    {"\xE2\x81\xA8", "first strong isolate", "U+2068", Nothing},
    {"\xE2\x81\xA9", "pop directional isolate", "U+2069", Nothing},
    {"\xE3\x80\x80", "ideographic space", "U+3000", Blank},
    {"\xEF\xBB\xBF", "byte-order mark", "U+FEFF", Nothing},
}};

// Characters that look like a parenthesis, and which one.
struct LookingLike {
    // Only '(' and ')' are used, and findLookAlike compares this against its `c`. The rows below
    // set zeroWidth false because these characters show as a visible glyph.
    char looksLike = '(';
    NamedCharacter character;
};

constexpr std::array<LookingLike, 10> LookAlikes = {{
    {'(', {"\xEF\xBC\x88", "fullwidth left parenthesis", "U+FF08", false}},
    {')', {"\xEF\xBC\x89", "fullwidth right parenthesis", "U+FF09", false}},
    {'(', {"\xEF\xB9\x99", "small left parenthesis", "U+FE59", false}},
    {')', {"\xEF\xB9\x9A", "small right parenthesis", "U+FE5A", false}},
    {'(', {"\xE2\x81\xBD", "superscript left parenthesis", "U+207D", false}},
    {')', {"\xE2\x81\xBE", "superscript right parenthesis", "U+207E", false}},
    {'(', {"\xE2\x82\x8D", "subscript left parenthesis", "U+208D", false}},
    {')', {"\xE2\x82\x8E", "subscript right parenthesis", "U+208E", false}},
    {'(', {"\xE2\x9D\xA8", "medium left parenthesis ornament", "U+2768", false}},
    {')', {"\xE2\x9D\xA9", "medium right parenthesis ornament", "U+2769", false}},
}};

// The named character `text` ends with, if it ends with one.
std::optional<NamedCharacter> namedCharacterBefore(std::string_view text) {
    // A linear scan by suffix, so invisibleAtEnd can step back over a whole multi-byte character
    // instead of a single byte.
    for (const NamedCharacter& character : Named) {
        if (text.ends_with(character.utf8)) {
            return character;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<NamedCharacter> namedCharacterAt(std::string_view text) {
    // The byte test returns early for every ASCII byte, which visibleText and namesIn try one by
    // one, and so skips the 41-row scan.
    if (text.empty() || static_cast<unsigned char>(text.front()) < 0xC2) {
        return std::nullopt; // every named character takes two bytes or more
    }
    for (const NamedCharacter& character : Named) {
        if (text.starts_with(character.utf8)) {
            return character;
        }
    }
    return std::nullopt;
}

std::optional<LookAlike> findLookAlike(std::string_view text, char c) {
    // Byte positions are tried in order, and each position is tested against every row, so the
    // first look-alike for `c` in the text wins. For example, 'x' followed by the fullwidth left
    // parenthesis gives at = 1 for c = '('.
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (const LookingLike& look : LookAlikes) {
            if (look.looksLike == c && text.substr(at).starts_with(look.character.utf8)) {
                return LookAlike{at, look.character};
            }
        }
    }
    return std::nullopt;
}

std::string nameOf(const NamedCharacter& character) {
    return std::string(NameOpening) + std::string(character.name) + " " +
           std::string(character.code) + std::string(NameClosing);
}

std::string visibleText(std::string_view text) {
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        // The names inserted here contain no control characters, so controlsNamed, run afterwards,
        // changes only the text's own controls.
        if (const std::optional<NamedCharacter> named = namedCharacterAt(text.substr(at))) {
            shown += nameOf(*named);
            at += named->utf8.size();
        } else {
            // Bytes that match no row are copied one at a time, so other multi-byte characters
            // pass through unchanged.
            shown += text[at++];
        }
    }
    return controlsNamed(shown);
}

std::string controlsNamed(std::string_view text) {
    constexpr std::array<std::string_view, 32> Names = {
        "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "TAB", "LF",
        "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
        "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    constexpr std::string_view Hex = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        // Past the end, `next` is 0, so a final lone lead byte falls through and is copied as it
        // is.
        const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0U;
        // Line feed and tab are kept because they lay text out. Every other byte below 0x20
        // indexes Names directly.
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) {
            shown += std::string(NameOpening) + std::string(c == 0x7F ? "DEL" : Names.at(c)) +
                     std::string(NameClosing);
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) { // U+0080 to U+009F
            shown += std::string(NameOpening) + "U+00" + std::string(1, Hex[next >> 4]) +
                     std::string(1, Hex[next & 0xF]) + std::string(NameClosing);
            // This skips the second byte, which has just been written as part of the name.
            ++at;
        } else {
            shown += text[at];
        }
    }
    return shown;
}

std::size_t invisibleAtStart(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        // This alternates between single bytes that quiz::isBlank accepts and whole named
        // characters, and stops at the first byte that is neither. The result is a byte count, not
        // a character count.
        if (quiz::isBlank(text[at])) {
            ++at;
        } else if (const std::optional<NamedCharacter> named = namedCharacterAt(text.substr(at))) {
            at += named->utf8.size();
        } else {
            break;
        }
    }
    return at;
}

std::size_t invisibleAtEnd(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0) {
        // This mirrors invisibleAtStart from the back. For "a " the end moves from 2 to 1, and the
        // function returns 1.
        if (quiz::isBlank(text[end - 1])) {
            --end;
        } else if (const std::optional<NamedCharacter> named =
                       namedCharacterBefore(text.substr(0, end))) {
            end -= named->utf8.size();
        } else {
            break;
        }
    }
    return text.size() - end;
}

bool isInvisible(std::string_view text) {
    // Empty text counts as invisible, since 0 equals its size.
    return invisibleAtStart(text) == text.size();
}

std::string namesIn(std::string_view text) {
    std::vector<std::string> names;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (const std::optional<NamedCharacter> named = namedCharacterAt(text.substr(at))) {
            std::string name = nameOf(*named);
            // Names are kept in the order they first appear, and a repeat is dropped by comparing
            // the full name strings.
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(std::move(name));
            }
            // This is one less than the character's length because the loop's ++at adds the last
            // byte.
            at += named->utf8.size() - 1;
        }
    }
    return quiz::listText(names);
}

} // namespace check
