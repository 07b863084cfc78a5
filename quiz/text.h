#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The text helpers of the program, each in one place: characters of UTF-8
// text, blanks, cutting, lines, counted words and paths as text.
namespace quiz {

// "…" (U+2026), where a text was cut.
inline constexpr std::string_view Ellipsis = "\xE2\x80\xA6";

// Character (code point) arithmetic on UTF-8 text. Counts and positions are
// in characters, never in bytes.
std::int32_t charCount(std::string_view utf8);
// 1-based character position of the first `c` (an ASCII character), 0 when absent.
std::int32_t charPosition(std::string_view utf8, char c);
std::string_view firstChars(std::string_view utf8, std::int32_t count);
std::string_view lastChars(std::string_view utf8, std::int32_t count);

// A blank of a quiz file's syntax: a space or a tab.
inline bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// `text` without the blanks at either end.
std::string_view trimBlanks(std::string_view text);

// `text` whole when it has at most `limit` characters, otherwise its first
// `limit` - 1 characters and "…", `limit` characters in all.
std::string cutText(std::string_view text, std::int32_t limit);

// "1 question", "2 questions".
std::string countOf(std::int64_t n, std::string_view one, std::string_view many);

// Whether `a` and `b` are the same text but for the case of ASCII letters:
// "Questions.TXT" and "questions.txt".
bool sameIgnoringCase(std::string_view a, std::string_view b);

// `text` with each straight double quote made curly, opening and closing in
// turn: “ and ”.
std::string withCurlyQuotes(std::string_view text);

// "a", "a and b", "a, b and c".
std::string listText(const std::vector<std::string>& items);

// A place in a text: 1-based line, and 1-based column in characters.
struct TextPlace {
    int line = 1;
    int column = 1;
};

// The lines of a text, each without its line end. A line ends at CR LF, LF
// or CR, as in a quiz file; the text after the last line end is a line too.
class TextLines {
public:
    explicit TextLines(std::string_view text);

    int count() const { return static_cast<int>(lines_.size()); }
    // Line `number`, 1-based; empty past the last.
    std::string_view line(int number) const;
    // Where byte `offset` of the text stands.
    TextPlace placeOf(std::size_t offset) const;

private:
    std::string_view text_;
    std::vector<std::string_view> lines_;
};

// A path as text, in UTF-8 on every system.
std::string utf8Path(const std::filesystem::path& path);

} // namespace quiz
