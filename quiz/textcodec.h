#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quiz {

// How the bytes of a quiz file were understood.
enum class Encoding { Utf8, Utf16Le, Utf16Be, Windows1252 };

// "UTF-8", "UTF-16 LE", "UTF-16 BE" or "Windows-1252".
std::string_view encodingName(Encoding encoding);

// The text of a quiz file in UTF-8, and where it holds U+FFFD in place of
// input that could not be decoded.
struct DecodedText {
    std::string utf8;
    Encoding encoding = Encoding::Utf8;
    // Byte offsets in `utf8` of the first MaxListedReplacements of them, in
    // order, and how many there are in all.
    std::vector<std::size_t> replacements;
    std::size_t replacementCount = 0;
};

inline constexpr std::size_t MaxListedReplacements = 1000;

// How many bytes at the start of a file decide whether it is UTF-16 without
// a byte-order mark.
inline constexpr std::size_t Utf16SniffLength = 4096;

// How the bytes of a quiz file are read, in this order:
//
//  1. A byte-order mark decides, whatever follows it: EF BB BF is UTF-8,
//     FF FE is UTF-16 LE, FE FF is UTF-16 BE. The mark is not part of the text.
//  2. Without a mark, UTF-16 is recognised by its zero bytes. Of the byte pairs
//     in the first Utf16SniffLength bytes, at least one in eight has a zero
//     second byte (LE) or first byte (BE), and at most a quarter as many have a
//     zero byte on the other side. (8-bit text holds no zero bytes at all.)
//  3. Otherwise the text is 8-bit. It is UTF-8 when it is valid UTF-8, and
//     also when its well-formed multi-byte characters outnumber its invalid
//     bytes. A well-formed sequence is strong evidence: Windows-1252 text
//     forms one only where a capital letter with an accent meets a symbol
//     such as "’" or "°", which hardly ever happens. A stray byte is weak
//     evidence against: a euro sign or curly quote pasted from a Windows-1252
//     file into UTF-8 text brings one, however short the file.
//  4. Anything else is Windows-1252, in which every byte is a character.
//
// In UTF-8 each invalid byte becomes one U+FFFD; in UTF-16 so does each
// unpaired surrogate and a lone last byte. The result is always valid UTF-8.
//
// The decoder takes a file piece by piece as it is read; decodeQuizText
// applies the same rule to a whole file at once.
class QuizTextDecoder {
public:
    // Makes room for a file of `size` bytes.
    void reserve(std::size_t size);

    void feed(std::string_view bytes);

    // What has come in so far, in a form whose commas, quotes, blanks and
    // line ends stand where they will in the decoded text, so that its entries
    // can be counted before the end: the text decoded so far for UTF-16, the
    // bytes after any byte-order mark for 8-bit text. Empty while the first
    // Utf16SniffLength bytes are still coming in.
    std::string_view delimiterView() const;

    // The whole text; call once, after the last piece.
    DecodedText finish();

private:
    enum class Form { Undecided, EightBit, Utf16Le, Utf16Be };

    void decide();
    void feedUtf16(std::string_view bytes);
    void takeUtf16Unit(char16_t unit);
    void replaceInvalid();

    Form form_ = Form::Undecided;
    std::string bytes_;                    // 8-bit text, or the start of a file still undecided
    std::size_t markSize_ = 0;             // of the byte-order mark at the start of bytes_
    DecodedText text_;                     // UTF-16 decoded so far
    std::optional<unsigned char> oddByte_; // first byte of a UTF-16 unit
    char16_t highSurrogate_ = 0;           // waiting for its low surrogate
};

DecodedText decodeQuizText(std::string_view bytes);

bool isValidUtf8(std::string_view bytes);

// Byte offsets in `bytes` where a well-formed UTF-8 character of two bytes or
// more begins.
std::vector<std::size_t> utf8Sequences(std::string_view bytes);

// `bytes` read as UTF-8 where they are well formed, and each other byte as
// its Windows-1252 character: a line typed in both, as its writer meant it.
std::string mixedToUtf8(std::string_view bytes);

// The character that UTF-8 text begins with: its code point, none where the
// text begins with a byte that starts no well-formed character, and how many
// bytes it takes (1 for such a byte, 0 for no text).
struct Utf8Character {
    std::optional<char32_t> codePoint;
    std::size_t size = 0;
};
Utf8Character firstCharacter(std::string_view utf8);

// A block of code points, from first to last.
struct CodePoints {
    char32_t first;
    char32_t last;
};

// Whether `c` lies in one of `blocks`.
bool isWithin(char32_t c, std::span<const CodePoints> blocks);

// The Windows-1252 bytes that read as `utf8`: reading a file as Windows-1252
// undone. A character that Windows-1252 lacks becomes "?".
std::string windows1252Bytes(std::string_view utf8);

} // namespace quiz
