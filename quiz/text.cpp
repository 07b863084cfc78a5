/*
 * Counts, cuts and locates text by UTF-8 characters rather than bytes, and formats short pieces of
 * report text. A character is counted at each byte that is not a continuation byte; the byte input
 * is never checked for valid UTF-8. firstChars, lastChars and cutText build on byteOffset.
 * TextLines splits a text once and then maps byte offsets to 1-based line and character positions.
 * The views it holds point into the text it was given, so that text must outlive it.
 */
#include "text.h"

#include <algorithm>

namespace quiz {

namespace {

// True for bytes of the form 10xxxxxx, which only continue a multi-byte character.
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

// Byte offset of the character that starts `count` characters into `utf8`.
std::size_t byteOffset(std::string_view utf8, std::int32_t count) {
    // A count of zero or less gives offset 0, and a count past the end gives the full size. For
    // "h\xC3\xA9llo", a count of 2 gives offset 3.
    std::size_t offset = 0;
    for (; offset < utf8.size() && count > 0; --count) {
        ++offset;
        while (offset < utf8.size() && isContinuation(utf8[offset])) {
            ++offset;
        }
    }
    return offset;
}

} // namespace

std::int32_t charCount(std::string_view utf8) {
    return static_cast<std::int32_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return !isContinuation(c); }));
}

// Gives the 1-based character position of the first byte equal to c, or 0 when there is none. For
// "ab,c" and ',', the result is 3.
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
    // When count exceeds the number of characters, the difference is negative, byteOffset returns
    // 0, and the whole text comes back.
    return utf8.substr(byteOffset(utf8, charCount(utf8) - count));
}

namespace {

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string withCurlyQuotes(std::string_view text) {
    std::string result;
    // Quotes alternate between opening and closing through the whole text. With an odd number of
    // quotes, the last one stays an opening quote.
    bool opening = true;
    for (const char c : text) {
        if (c == '"') {
            result += opening ? "\xE2\x80\x9C" : "\xE2\x80\x9D"; // “ ”
            opening = !opening;
        } else {
            result += c;
        }
    }
    return result;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // Only ASCII letters fold, and the lengths must match in bytes, so "Question" matches
    // "QUESTION" but accented letters must match exactly.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiLower(x) == asciiLower(y);
           });
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string cutText(std::string_view text, std::int32_t limit) {
    // A character takes at least one byte, so only a text of more bytes
    // than the limit needs its characters counted, and then only up to it.
    const bool fits = text.size() <= static_cast<std::size_t>(limit) ||
                      firstChars(text, limit).size() == text.size();
    if (fits) {
        return std::string(text);
    }
    // Keeps limit - 1 characters and then appends Ellipsis.
    return std::string(firstChars(text, limit - 1)) + std::string(Ellipsis);
}

std::string countOf(std::int64_t n, std::string_view one, std::string_view many) {
    // Gives "1 question", but "0 questions" and "2 questions".
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string listText(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            // Joins ["a", "b", "c"] as "a, b and c", and two items as "a and b". An empty list
            // gives "".
            text += i + 1 == items.size() ? " and " : ", ";
        }
        text += items[i];
    }
    return text;
}

// The line ends are found with a search for each of LF and CR, each run
// again only once the lines have passed the one it found.
TextLines::TextLines(std::string_view text) : text_(text) {
    std::size_t start = 0;
    std::size_t lineFeed = text.find('\n');
    std::size_t carriageReturn = text.find('\r');
    for (;;) {
        const std::size_t end = std::min(lineFeed, carriageReturn);
        if (end == std::string_view::npos) {
            break;
        }
        lines_.push_back(text.substr(start, end - start));
        // A CR followed directly by LF is one line end and is skipped as two bytes. A lone CR or a
        // lone LF is skipped as one.
        start = end + (end == carriageReturn && lineFeed == end + 1 ? 2 : 1);
        if (lineFeed < start) {
            lineFeed = text.find('\n', start);
        }
        if (carriageReturn < start) {
            carriageReturn = text.find('\r', start);
        }
    }
    // The text after the last line end is always added as a line. So an empty text has one empty
    // line, and a text ending in a line end has an empty last line.
    lines_.push_back(text.substr(start));
}

std::string_view TextLines::line(int number) const {
    return number >= 1 && number <= count() ? lines_[static_cast<std::size_t>(number - 1)]
                                            : std::string_view();
}

TextPlace TextLines::placeOf(std::size_t offset) const {
    // The last line that starts at or before the offset.
    const auto after = std::upper_bound(
        lines_.begin(), lines_.end(), offset, [this](std::size_t at, std::string_view line) {
            // Compares the offset with a line's start, which is the line view's distance from the
            // start of text_.
            return at < static_cast<std::size_t>(line.data() - text_.data());
        });
    const auto index = std::max<std::ptrdiff_t>(after - lines_.begin() - 1, 0);
    const std::string_view line = lines_[static_cast<std::size_t>(index)];
    const auto start = static_cast<std::size_t>(line.data() - text_.data());
    const std::size_t into = std::min(offset - std::min(offset, start), line.size());
    return {static_cast<int>(index) + 1, charCount(line.substr(0, into)) + 1};
}

std::string utf8Path(const std::filesystem::path& path) {
    // The path's UTF-8 form is copied byte for byte into a std::string.
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

} // namespace quiz
