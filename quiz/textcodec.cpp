/*
 * Turns the bytes of a quiz file into UTF-8 text, and converts smaller pieces between UTF-8 and
 * Windows-1252. QuizTextDecoder gathers pieces in bytes_ until Utf16SniffLength bytes, or
 * finish(), let decide() pick a form through sniffEncoding. After that, UTF-16 pieces are decoded
 * as they come by feedUtf16 and takeUtf16Unit into text_, while 8-bit text waits whole in bytes_
 * until finish() hands it to decodeEightBit. The helpers asciiRun, sequenceLength and codePoint
 * judge and read UTF-8, and appendReplacement records each U+FFFD in a DecodedText. The Cp1252High
 * table serves both directions: windows1252CodePoint reads a byte through it, and windows1252Bytes
 * finds the byte again.
 */
#include "textcodec.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace quiz {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeMark = "\xFF\xFE";
constexpr std::string_view Utf16BeMark = "\xFE\xFF";
constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD"; // U+FFFD

bool isContinuation(unsigned char byte) {
    // A continuation byte has the bit pattern 10xxxxxx.
    return (byte & 0xC0U) == 0x80U;
}

// Length of the run of ASCII at the start of `s`, found eight bytes at a time.
std::size_t asciiRun(std::string_view s) {
    std::size_t run = 0;
    // A byte is ASCII when its top bit is clear, so the mask tests all eight bytes at once.
    // Because the mask is the same in every byte, the machine's byte order does not matter, and
    // memcpy avoids an unaligned read. The byte loop below then finishes the run inside the last
    // word, or in a tail shorter than eight bytes.
    for (; run + 8 <= s.size(); run += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, s.data() + run, 8);
        if ((word & 0x8080808080808080ULL) != 0) {
            break;
        }
    }
    while (run < s.size() && static_cast<unsigned char>(s[run]) < 0x80) {
        ++run;
    }
    return run;
}

// Code points of Windows-1252's bytes 0x80 to 0x9F; the five bytes it leaves
// undefined keep their C1 control code points.
constexpr std::array<char32_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t windows1252CodePoint(unsigned char byte) {
    // Bytes 0xA0 to 0xFF, like ASCII, keep their own value as their code point.
    return byte >= 0x80 && byte < 0xA0 ? Cp1252High[byte - 0x80] : byte;
}

void appendUtf8(std::string& out, char32_t cp) {
    // Example: 0xE9 takes the two-byte branch, giving 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void appendReplacement(DecodedText& text) {
    // The offset is taken before the append, so it points at the first byte of the U+FFFD. Only
    // the first MaxListedReplacements offsets are kept, but replacementCount counts every
    // replacement.
    if (text.replacements.size() < MaxListedReplacements) {
        text.replacements.push_back(text.utf8.size());
    }
    ++text.replacementCount;
    text.utf8 += ReplacementCharacter;
}

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t sequenceLength(std::string_view s) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80; // allowed range of the second byte
    unsigned char high = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        low = b0 == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = b0 == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        low = b0 == 0xF0 ? 0x90 : 0x80;
        high = b0 == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text counts as invalid. Its lead byte is then
    // rejected alone, and each following continuation byte is rejected on its own too, so E2 82 at
    // the end gives two invalid bytes.
    if (s.size() < length) {
        return 0;
    }
    const auto b1 = static_cast<unsigned char>(s[1]);
    if (b1 < low || b1 > high) {
        return 0;
    }
    // Only the second byte has a narrowed range; the third and fourth need only be continuation
    // bytes.
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(s[i]))) {
            return 0;
        }
    }
    return length;
}

// The code point of one well-formed UTF-8 character.
char32_t codePoint(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) {
        return lead;
    }
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    char32_t cp = lead & (0xFFU >> (character.size() + 1));
    for (std::size_t i = 1; i < character.size(); ++i) {
        cp = (cp << 6) | (static_cast<unsigned char>(character[i]) & 0x3FU);
    }
    return cp;
}

// How 8-bit text fares as UTF-8.
struct Utf8Tally {
    std::size_t multiByte = 0; // well-formed characters of two bytes or more
    std::size_t invalid = 0;   // bytes that belong to no well-formed character
};

// Pure ASCII tallies 0 and 0. Each invalid byte is counted once and skipped, so counting always
// moves forward.
Utf8Tally tallyUtf8(std::string_view bytes) {
    Utf8Tally tally;
    while (!bytes.empty()) {
        bytes.remove_prefix(asciiRun(bytes));
        if (bytes.empty()) {
            break;
        }
        const std::size_t length = sequenceLength(bytes);
        if (length == 0) {
            ++tally.invalid;
            bytes.remove_prefix(1);
        } else {
            ++tally.multiByte;
            bytes.remove_prefix(length);
        }
    }
    return tally;
}

// `bytes` read as UTF-8 onto `out`, each byte that begins no well-formed
// character given to `invalid`.
template <typename Invalid>
void readUtf8(std::string_view bytes, std::string& out, Invalid invalid) {
    // Well-formed characters are copied unchanged. The callback alone decides what stands in for a
    // bad byte, which lets repairedText and mixedToUtf8 share this loop.
    while (!bytes.empty()) {
        const std::size_t run = asciiRun(bytes);
        out.append(bytes.substr(0, run));
        bytes.remove_prefix(run);
        if (bytes.empty()) {
            break;
        }
        const std::size_t length = sequenceLength(bytes);
        if (length == 0) {
            invalid(static_cast<unsigned char>(bytes.front()));
            bytes.remove_prefix(1);
        } else {
            out.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
}

// UTF-8 with a U+FFFD for each invalid byte.
DecodedText repairedText(std::string_view bytes, std::size_t invalid) {
    DecodedText text;
    // Each invalid byte, one byte in the input, becomes a three-byte U+FFFD, so two extra bytes
    // are reserved for each.
    text.utf8.reserve(bytes.size() + invalid * (ReplacementCharacter.size() - 1));
    readUtf8(bytes, text.utf8, [&text](unsigned char) { appendReplacement(text); });
    return text;
}

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2); // room for a good share of accents
    while (!bytes.empty()) {
        const std::size_t run = asciiRun(bytes);
        out.append(bytes.substr(0, run));
        bytes.remove_prefix(run);
        if (bytes.empty()) {
            break;
        }
        // Each non-ASCII byte becomes a code point that appendUtf8 writes in two or three bytes.
        appendUtf8(out, windows1252CodePoint(static_cast<unsigned char>(bytes.front())));
        bytes.remove_prefix(1);
    }
    return out;
}

// Steps 3 and 4 of the rule. `bytes` is the whole file; `markSize` is that of
// its UTF-8 byte-order mark, if it has one.
DecodedText decodeEightBit(std::string bytes, std::size_t markSize) {
    const std::string_view text = std::string_view(bytes).substr(markSize);
    const Utf8Tally tally = tallyUtf8(text);
    // The test for repair is strictly "more": 3 well-formed characters and 1 stray byte stay UTF-8
    // with one U+FFFD. But 2 and 2, or 0 and 1, are read as Windows-1252. A UTF-8 mark always
    // keeps the text UTF-8.
    if (tally.invalid == 0) {
        bytes.erase(0, markSize); // the text as it stands, without a copy
        return {std::move(bytes), Encoding::Utf8, {}, 0};
    }
    if (markSize > 0 || tally.multiByte > tally.invalid) {
        // The result keeps DecodedText's default encoding, Utf8, and its text leaves out the mark.
        return repairedText(text, tally.invalid);
    }
    return {windows1252ToUtf8(text), Encoding::Windows1252, {}, 0};
}

// Steps 1 and 2 of the rule: the encoding of a file that starts with `start`,
// and the size of its byte-order mark.
std::pair<Encoding, std::size_t> sniffEncoding(std::string_view start) {
    for (const auto& [mark, encoding] :
         {std::pair{Utf8Mark, Encoding::Utf8}, std::pair{Utf16LeMark, Encoding::Utf16Le},
          std::pair{Utf16BeMark, Encoding::Utf16Be}}) {
        if (start.starts_with(mark)) {
            return {encoding, mark.size()};
        }
    }
    // A lone last byte of an odd length is left out of the pairs. With fewer than two bytes, pairs
    // is 0, so zeros > 0 fails and the text is 8-bit.
    start = start.substr(0, Utf16SniffLength);
    const std::size_t pairs = start.size() / 2;
    std::size_t zeroFirst = 0;
    std::size_t zeroSecond = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        zeroFirst += start[2 * i] == '\0' ? 1 : 0;
        zeroSecond += start[2 * i + 1] == '\0' ? 1 : 0;
    }
    const auto mostlyZero = [pairs](std::size_t zeros, std::size_t otherZeros) {
        // With the full 4096 bytes there are 2048 pairs. That needs at least 256 zeros on one
        // side, and at most a quarter of those on the other. LE is tried first.
        return zeros > 0 && zeros * 8 >= pairs && otherZeros * 4 <= zeros;
    };
    if (mostlyZero(zeroSecond, zeroFirst)) {
        return {Encoding::Utf16Le, 0};
    }
    if (mostlyZero(zeroFirst, zeroSecond)) {
        return {Encoding::Utf16Be, 0};
    }
    return {Encoding::Utf8, 0}; // 8-bit text, UTF-8 or not
}

} // namespace

std::string_view encodingName(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8:
        return "UTF-8";
    case Encoding::Utf16Le:
        return "UTF-16 LE";
    case Encoding::Utf16Be:
        return "UTF-16 BE";
    case Encoding::Windows1252:
        return "Windows-1252";
    }
    // Reached only for a value outside the enumerators.
    return "unknown";
}

void QuizTextDecoder::reserve(std::size_t size) {
    bytes_.reserve(size);
}

void QuizTextDecoder::feed(std::string_view bytes) {
    // Once the form is UTF-16, nothing more is stored in bytes_: each piece is decoded as it
    // arrives.
    if (form_ == Form::Utf16Le || form_ == Form::Utf16Be) {
        feedUtf16(bytes);
        return;
    }
    bytes_.append(bytes);
    // In the EightBit form the bytes keep piling up in bytes_, to be judged as a whole in
    // finish().
    if (form_ == Form::Undecided && bytes_.size() >= Utf16SniffLength) {
        decide();
    }
}

std::string_view QuizTextDecoder::delimiterView() const {
    switch (form_) {
    case Form::Undecided:
        return {};
    case Form::EightBit:
        return std::string_view(bytes_).substr(markSize_);
    case Form::Utf16Le:
    case Form::Utf16Be:
        return text_.utf8;
    }
    return {};
}

DecodedText QuizTextDecoder::finish() {
    if (form_ == Form::Undecided) {
        decide();
    }
    // Moving bytes_ out leaves the decoder spent, which is why finish is called only once.
    if (form_ == Form::EightBit) {
        return decodeEightBit(std::move(bytes_), markSize_);
    }
    // The pending high surrogate comes before the odd byte in the text, so its U+FFFD is appended
    // first.
    if (highSurrogate_ != 0) {
        replaceInvalid();
    }
    if (oddByte_) {
        replaceInvalid();
    }
    return std::move(text_);
}

void QuizTextDecoder::decide() {
    // bytes_ may hold more than Utf16SniffLength bytes; sniffEncoding looks only at that many. A
    // UTF-8 mark leads to EightBit with markSize_ 3.
    const auto [encoding, markSize] = sniffEncoding(bytes_);
    markSize_ = markSize;
    if (encoding != Encoding::Utf16Le && encoding != Encoding::Utf16Be) {
        form_ = Form::EightBit;
        return;
    }
    form_ = encoding == Encoding::Utf16Le ? Form::Utf16Le : Form::Utf16Be;
    text_.encoding = encoding;
    const std::string start = std::exchange(bytes_, {}); // frees the room for 8-bit text
    // Half the capacity is reserved, and reserve() may have made that the whole file's size, since
    // UTF-16 takes two bytes for each ASCII character.
    text_.utf8.reserve(start.capacity() / 2);
    feedUtf16(std::string_view(start).substr(markSize));
}

void QuizTextDecoder::feedUtf16(std::string_view bytes) {
    const bool bigEndian = form_ == Form::Utf16Be;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // An optional is used rather than a zero sentinel, because zero bytes are common in
        // UTF-16. It also lets a unit split between two feed calls be joined.
        if (!oddByte_) {
            oddByte_ = byte;
            continue;
        }
        const unsigned first = *oddByte_;
        oddByte_.reset();
        // Example: 41 00 as LE gives (0x00 << 8) | 0x41 = 0x0041; 00 41 as BE gives the same unit.
        takeUtf16Unit(static_cast<char16_t>(bigEndian ? (first << 8) | byte : (byte << 8) | first));
    }
}

void QuizTextDecoder::takeUtf16Unit(char16_t unit) {
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    // Zero can mark "no high surrogate waiting" because it is never one.
    if (highSurrogate_ != 0) {
        const char16_t first = std::exchange(highSurrogate_, 0);
        if (low) {
            // Example: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            appendUtf8(text_.utf8, 0x10000 + ((char32_t{first} - 0xD800) << 10) + (unit - 0xDC00));
            return;
        }
        // A high surrogate without a low one becomes U+FFFD, and the current unit is then taken on
        // its own, possibly as a new high surrogate.
        replaceInvalid();
    }
    if (high) {
        highSurrogate_ = unit;
    } else if (low) {
        replaceInvalid();
    } else {
        appendUtf8(text_.utf8, unit);
    }
}

void QuizTextDecoder::replaceInvalid() {
    appendReplacement(text_);
}

DecodedText decodeQuizText(std::string_view bytes) {
    QuizTextDecoder decoder;
    // A file shorter than Utf16SniffLength stays undecided after feed; finish then decides.
    decoder.feed(bytes);
    return decoder.finish();
}

bool isValidUtf8(std::string_view bytes) {
    // Empty input is valid.
    return tallyUtf8(bytes).invalid == 0;
}

std::vector<std::size_t> utf8Sequences(std::string_view bytes) {
    std::vector<std::size_t> found;
    for (std::size_t at = 0; at < bytes.size();) {
        at += asciiRun(bytes.substr(at));
        if (at == bytes.size()) {
            break;
        }
        const std::size_t length = sequenceLength(bytes.substr(at));
        // Only the starts of multi-byte characters are listed. ASCII never reaches here, so length
        // is 0 or at least 2, and max moves past an invalid byte by one.
        if (length > 1) {
            found.push_back(at);
        }
        at += std::max<std::size_t>(length, 1);
    }
    return found;
}

std::string mixedToUtf8(std::string_view bytes) {
    std::string out;
    // Each stray byte may grow to three bytes; doubling the size is room for most text, not a
    // bound.
    out.reserve(bytes.size() * 2);
    readUtf8(bytes, out,
             [&out](unsigned char byte) { appendUtf8(out, windows1252CodePoint(byte)); });
    return out;
}

Utf8Character firstCharacter(std::string_view utf8) {
    if (utf8.empty()) {
        return {std::nullopt, 0};
    }
    const std::size_t length = sequenceLength(utf8);
    if (length == 0) {
        // A size of 1 lets a caller skip the bad byte and go on.
        return {std::nullopt, 1};
    }
    return {codePoint(utf8.substr(0, length)), length};
}

bool isWithin(char32_t c, std::span<const CodePoints> blocks) {
    return std::any_of(blocks.begin(), blocks.end(), [c](const CodePoints& block) {
        // Both ends of a block are included; an empty span gives false.
        return c >= block.first && c <= block.last;
    });
}

std::string windows1252Bytes(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        // A byte that starts no well-formed character is read as one byte, and codePoint then
        // returns the byte's own value. So such a byte from 0xA0 to 0xFF passes through unchanged.
        const std::size_t length = std::max<std::size_t>(sequenceLength(utf8.substr(at)), 1);
        const char32_t cp = codePoint(utf8.substr(at, length));
        at += length;
        // These code points are the values windows1252CodePoint gives their bytes unchanged, so
        // they map back to the same byte.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            bytes += static_cast<char>(cp);
            continue;
        }
        const auto high = std::find(Cp1252High.begin(), Cp1252High.end(), cp);
        // The table index i stands for byte 0x80 + i, the reverse of windows1252CodePoint. Any
        // other code point, including U+0080 to U+009F outside the table, gives "?".
        bytes +=
            high == Cp1252High.end() ? '?' : static_cast<char>(0x80 + (high - Cp1252High.begin()));
    }
    return bytes;
}

} // namespace quiz
