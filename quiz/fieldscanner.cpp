#include "fieldscanner.h"

#include "text.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace quiz {

namespace {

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
    std::string field;
    scanField(&field);
    return field;
}

void FieldScanner::skip() {
    scanField(nullptr);
}

// Moves over the next field and its delimiter, and sets `field` to its text
// unless it is null.
void FieldScanner::scanField(std::string* field) {
    skipBlanks();
    form_ = FieldForm{};
    form_.quoted = !atEnd() && text_[pos_] == '"';
    if (form_.quoted) {
        quotedField(field);
    } else {
        plainField(field);
    }
    form_.lastLine = line_;
    consumeDelimiter();
}

void FieldScanner::quotedField(std::string* field) {
    ++pos_; // the opening quote
    for (;;) {
        const std::size_t stop = findAny<'"', '\r', '\n'>(text_, pos_);
        if (field != nullptr) {
            field->append(text_.substr(pos_, stop - pos_));
        }
        pos_ = stop;
        if (atEnd() || text_[pos_] == '"') {
            break;
        }
        consumeLineEnd();
        if (field != nullptr) {
            *field += '\n';
        }
    }
    if (atEnd()) {
        return;
    }
    ++pos_; // the closing quote
    form_.closed = true;
    const std::size_t after = pos_;
    skipToDelimiter();
    form_.dropped = trimBlanks(text_.substr(after, pos_ - after));
}

void FieldScanner::plainField(std::string* field) {
    const std::size_t start = pos_;
    skipToDelimiter();
    if (field == nullptr) {
        return;
    }
    std::size_t end = pos_;
    while (end > start && isBlank(text_[end - 1])) {
        --end;
    }
    field->assign(text_.substr(start, end - start));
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

void FieldScanner::consumeLineEnd() {
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
        ++pos_;
    }
    ++pos_;
    ++line_;
}

EntryList scanEntries(std::string_view text, int capacity) {
    EntryList list;
    list.pastCapacity =
        forEachEntry(text, capacity, [&](int line, std::string entry, const FieldForm& form) {
            list.entries.push_back({line, form.lastLine, std::move(entry), form.quoted, form.closed,
                                    std::string(form.dropped)});
        });
    return list;
}

bool EntryCounter::exceedsLimit(std::string_view text) {
    const std::string_view open = text.substr(settled_);
    if (open.size() < 2 * lookedAt_) {
        return false;
    }
    FieldScanner scanner(open);
    std::size_t whole = 0; // bytes of `open` taken by entries that are whole
    while (!scanner.atEnd()) {
        if (counted_ == limit_) {
            return true;
        }
        scanner.skip();
        if (scanner.atEnd()) {
            break; // this entry may go on in the next piece
        }
        ++counted_;
        whole = scanner.offset();
    }
    settled_ += whole;
    lookedAt_ = open.size() - whole;
    return false;
}

} // namespace quiz
