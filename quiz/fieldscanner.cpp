#include "fieldscanner.h"

#include <cstdint>
#include <cstring>

namespace quiz {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Position of the first of three characters at or after `pos`, or the text's
// size. Quiz files are mostly long runs of ordinary text, so the search goes
// eight bytes at a time: a word holds none of the three unless one of its
// bytes XOR the one wanted is zero.
template <char A, char B, char C> std::size_t findAny(std::string_view text, std::size_t pos) {
    constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    constexpr std::uint64_t Highs = 0x8080808080808080ULL;
    const auto hasZeroByte = [](std::uint64_t v) { return ((v - Ones) & ~v & Highs) != 0; };
    const auto spread = [](char c) { return Ones * static_cast<unsigned char>(c); };
    for (; pos + 8 <= text.size(); pos += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + pos, 8);
        if (hasZeroByte(word ^ spread(A)) || hasZeroByte(word ^ spread(B)) ||
            hasZeroByte(word ^ spread(C))) {
            break;
        }
    }
    while (pos < text.size() && text[pos] != A && text[pos] != B && text[pos] != C) {
        ++pos;
    }
    return pos;
}

} // namespace

std::string FieldScanner::next() {
    skipBlanks();
    std::string field = !atEnd() && text_[pos_] == '"' ? quotedField() : plainField();
    consumeDelimiter();
    return field;
}

std::string FieldScanner::quotedField() {
    ++pos_; // the opening quote
    std::string field;
    for (;;) {
        const std::size_t stop = findAny<'"', '\r', '\n'>(text_, pos_);
        field.append(text_.substr(pos_, stop - pos_));
        pos_ = stop;
        if (atEnd() || text_[pos_] == '"') {
            break;
        }
        consumeLineEnd();
        field += '\n';
    }
    if (!atEnd()) {
        ++pos_; // the closing quote
    }
    skipToDelimiter();
    return field;
}

std::string FieldScanner::plainField() {
    const std::size_t start = pos_;
    skipToDelimiter();
    std::size_t end = pos_;
    while (end > start && isBlank(text_[end - 1])) {
        --end;
    }
    return std::string(text_.substr(start, end - start));
}

void FieldScanner::skipBlanks() {
    while (!atEnd() && isBlank(text_[pos_])) {
        ++pos_;
    }
}

void FieldScanner::skipToDelimiter() {
    pos_ = findAny<',', '\r', '\n'>(text_, pos_);
}

void FieldScanner::consumeDelimiter() {
    if (atEnd()) {
        return;
    }
    if (text_[pos_] == ',') {
        ++pos_;
    } else {
        consumeLineEnd();
    }
}

bool FieldScanner::atLineEnd() const {
    return text_[pos_] == '\n' || text_[pos_] == '\r';
}

void FieldScanner::consumeLineEnd() {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
        ++pos_;
    }
    ++pos_;
    ++line_;
}

} // namespace quiz
