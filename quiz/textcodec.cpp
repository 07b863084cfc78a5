#include "textcodec.h"

#include <array>
#include <cstring>

namespace quiz {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

// Length of the run of ASCII at the start of `s`, found eight bytes at a time.
std::size_t asciiRun(std::string_view s) {
    std::size_t run = 0;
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

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    while (!bytes.empty()) {
        const std::size_t run = asciiRun(bytes);
        out.append(bytes.substr(0, run));
        bytes.remove_prefix(run);
        if (bytes.empty()) {
            break;
        }
        const auto byte = static_cast<unsigned char>(bytes.front());
        bytes.remove_prefix(1);
        if (byte < 0xA0) {
            appendUtf8(out, Cp1252High[byte - 0x80]);
        } else {
            appendUtf8(out, byte);
        }
    }
    return out;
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
    if (s.size() < length) {
        return 0;
    }
    const auto b1 = static_cast<unsigned char>(s[1]);
    if (b1 < low || b1 > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(s[i]))) {
            return 0;
        }
    }
    return length;
}

// Byte offset of the character that starts `count` characters into `utf8`.
std::size_t byteOffset(std::string_view utf8, std::int32_t count) {
    std::size_t offset = 0;
    for (; offset < utf8.size() && count > 0; --count) {
        ++offset;
        while (offset < utf8.size() && isContinuation(static_cast<unsigned char>(utf8[offset]))) {
            ++offset;
        }
    }
    return offset;
}

} // namespace

std::string_view encodingName(Encoding encoding) {
    return encoding == Encoding::Utf8 ? "UTF-8" : "Windows-1252";
}

bool isValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        bytes.remove_prefix(asciiRun(bytes));
        if (bytes.empty()) {
            break;
        }
        const std::size_t length = sequenceLength(bytes);
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

DecodedText decodeQuizText(std::string&& bytes) {
    if (isValidUtf8(bytes)) {
        if (std::string_view(bytes).starts_with(ByteOrderMark)) {
            bytes.erase(0, ByteOrderMark.size());
        }
        return {std::move(bytes), Encoding::Utf8};
    }
    return {windows1252ToUtf8(bytes), Encoding::Windows1252};
}

DecodedText decodeQuizText(std::string_view bytes) {
    return decodeQuizText(std::string(bytes));
}

std::int32_t charCount(std::string_view utf8) {
    std::int32_t count = 0;
    for (const char c : utf8) {
        if (!isContinuation(static_cast<unsigned char>(c))) {
            ++count;
        }
    }
    return count;
}

std::int32_t charPosition(std::string_view utf8, char c) {
    const std::size_t at = utf8.find(c);
    if (at == std::string_view::npos) {
        return 0;
    }
    return charCount(utf8.substr(0, at)) + 1;
}

std::string_view firstChars(std::string_view utf8, std::int32_t count) {
    return utf8.substr(0, byteOffset(utf8, count));
}

std::string_view lastChars(std::string_view utf8, std::int32_t count) {
    return utf8.substr(byteOffset(utf8, charCount(utf8) - count));
}

} // namespace quiz
