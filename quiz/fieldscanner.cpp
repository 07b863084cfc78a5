#include "fieldscanner.h"

#include <algorithm>

namespace quiz {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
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
        const std::size_t stop = std::min(text_.find_first_of("\"\r\n", pos_), text_.size());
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
    pos_ = std::min(text_.find_first_of(",\r\n", pos_), text_.size());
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
