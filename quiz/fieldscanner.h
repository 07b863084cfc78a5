#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quiz {

// How the last field read was written: what the checker needs beyond its text.
struct FieldForm {
    bool quoted = false;      // it began with a double quote
    bool closed = false;      // a quoted field: its closing quote was found
    std::string_view dropped; // a quoted field: what stood between the closing
                              // quote and the delimiter, without blanks around it
    int lastLine = 1;         // the line its text ends on
};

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

    // Moves over the next field without copying it.
    void skip();

    // How the field last read or skipped was written.
    const FieldForm& form() const { return form_; }

    // How many bytes of the text have been consumed.
    std::size_t offset() const { return pos_; }

private:
    void scanField(std::string* field);
    void quotedField(std::string* field);
    void plainField(std::string* field);
    void skipBlanks();
    void skipToDelimiter();
    void consumeDelimiter();
    void consumeLineEnd();

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
    FieldForm form_;
};

// One entry of a quiz file: its text and where and how it was written.
struct Entry {
    int line = 1;     // the line it begins on
    int lastLine = 1; // the line its text ends on
    std::string text;
    bool quoted = false; // it began with a double quote
    bool closed = false; // a quoted entry: its closing quote was found
    std::string dropped; // a quoted entry: the text after its closing quote
};

// The entries of a quiz file, as many as it may hold.
struct EntryList {
    std::vector<Entry> entries;      // at most the capacity asked for
    std::optional<int> pastCapacity; // the line where one more begins, if there is one
};

// Reads `text` entry by entry, up to `capacity` of them, and hands each to
// `take(line it begins on, its text, how it was written)`: the one reading
// of a quiz file that the deck and the checker share. Gives the line where
// one more entry begins, if there is one.
template <typename Take>
std::optional<int> forEachEntry(std::string_view text, int capacity, Take&& take) {
    FieldScanner scanner(text);
    for (int count = 0; !scanner.atEnd(); ++count) {
        if (count == capacity) {
            return scanner.line();
        }
        const int line = scanner.line();
        std::string entry = scanner.next();
        take(line, std::move(entry), scanner.form());
    }
    return std::nullopt;
}

// Splits `text` into its entries, up to `capacity` of them, with where and
// how each was written.
EntryList scanEntries(std::string_view text, int capacity);

// Counts the entries of a text that comes in piece by piece, and tells as
// soon as it holds more than `limit` of them. An entry counts once the
// delimiter after it is followed by more text, since no later piece can change
// it then; an entry still open at the end is looked at again only once the
// text after the last counted entry has doubled, so one long entry costs
// linear time.
class EntryCounter {
public:
    explicit EntryCounter(int limit) : limit_(limit) {}

    // `text` is all the text so far: the text of the last call, with more
    // after it. True once the text holds the start of entry `limit` + 1.
    bool exceedsLimit(std::string_view text);

private:
    int limit_;
    int counted_ = 0;          // entries that are whole
    std::size_t settled_ = 0;  // where the first entry that may still grow begins
    std::size_t lookedAt_ = 0; // text after settled_ at the last look
};

} // namespace quiz
