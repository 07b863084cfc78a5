#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quiz {

// How the bytes of a quiz file were understood.
enum class Encoding { Utf8, Windows1252 };

std::string_view encodingName(Encoding encoding);

struct DecodedText {
    std::string utf8;
    Encoding encoding;
};

// Quiz files are 8-bit text. A file that is valid UTF-8 is taken as UTF-8
// (without a leading byte-order mark); anything else as Windows-1252.
// Either way the result is UTF-8.
DecodedText decodeQuizText(std::string&& bytes); // takes over bytes that are UTF-8
DecodedText decodeQuizText(std::string_view bytes);

bool isValidUtf8(std::string_view bytes);

// Character (code point) arithmetic on UTF-8 text. Counts and positions are
// in characters, never in bytes.
std::int32_t charCount(std::string_view utf8);
// 1-based character position of the first `c` (an ASCII character), 0 when absent.
std::int32_t charPosition(std::string_view utf8, char c);
std::string_view firstChars(std::string_view utf8, std::int32_t count);
std::string_view lastChars(std::string_view utf8, std::int32_t count);

} // namespace quiz
