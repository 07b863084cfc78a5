#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quiz {

// Splits quiz-file text into fields. A field ends at a comma, at the end of a
// line (CR LF, LF or CR) or at the end of the text, and the delimiter is
// consumed with it. Blanks (spaces and tabs) in front of a field are skipped,
// and so are those at the end of an unquoted field. A field that begins with
// a double quote runs to the next double quote, over commas and line breaks;
// whatever stands between that closing quote and the next delimiter is dropped.
class FieldScanner {
public:
    explicit FieldScanner(std::string_view text) : text_(text) {}

    // True once the whole text has been consumed; asked before every field.
    bool atEnd() const { return pos_ >= text_.size(); }

    // The 1-based line on which the next field begins.
    int line() const { return line_; }

    std::string next();

private:
    std::string quotedField();
    std::string plainField();
    void skipBlanks();
    void skipToDelimiter();
    void consumeDelimiter();
    bool atLineEnd() const;
    void consumeLineEnd();

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

} // namespace quiz
