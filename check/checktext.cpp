/*
 * Gathers what the check finds in a file's text as a whole, as one list that checkText builds. The
 * list starts with a note of how the file was read, and then each finder appends to the same
 * vector in turn: doubled line ends, replacement characters, lines of UTF-8 read as Windows-1252,
 * entries past the deck's capacity, and entries longer than a box shows. The encoding, the
 * replacement offsets and the capacity line come from the file's decoded contents. The line and
 * column places come from `lines`, and the lines that hold more than one entry come from the line
 * check's findings.
 */
#include "checktext.h"

#include "layout.h"

#include "quiz/displaytext.h"
#include "quiz/text.h"
#include "quiz/textcodec.h"

#include <algorithm>

namespace check {

namespace {

using quiz::countOf;

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

// A file read as far as the deck needs, not whole: past its first MiB, it
// is read no further than soon after the entry the deck cannot take.
constexpr std::size_t ReadWhole = std::size_t{1} << 20;

// "1501 questions", or "more than 1500 questions" when not all were read.
std::string entryCount(const CheckedFile& file) {
    // A file past the capacity and larger than ReadWhole was not read to its end, so its count is
    // only a lower bound and the exact number is not given.
    if (file.contents->pastCapacity && file.contents->text.utf8.size() > ReadWhole) {
        return "more than " + std::to_string(quiz::DeckCapacity) + " " + file.noun() + "s";
    }
    return countOf(file.count(), file.noun(), file.noun() + "s");
}

Diagnostic noteOfReading(const CheckedFile& file) {
    return finding(file, 0, Severity::Note,
                   "read as " + std::string(quiz::encodingName(file.contents->text.encoding)) +
                       ", " + entryCount(file));
}

// "line 12", "lines 12 and 40", "lines 12, 40, 41 and 3 more".
std::string linesText(const std::vector<int>& lines) {
    // At most five line numbers are written out; with seven lines, such as 3, 5, 8, 9, 12, 20 and
    // 31, the text gives five of them and then "2 more".
    constexpr std::size_t Listed = 5;
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < std::min(lines.size(), Listed); ++i) {
        parts.push_back(std::to_string(lines[i]));
    }
    if (lines.size() > Listed) {
        parts.push_back(std::to_string(lines.size() - Listed) + " more");
    }
    return (lines.size() == 1 ? "line " : "lines ") + quiz::listText(parts);
}

// One warning for each line that shows "�" for bytes that could not be read,
// at the first of them.
void findReplacements(const CheckedFile& file, const quiz::TextLines& lines,
                      std::vector<Diagnostic>& found) {
    const quiz::DecodedText& text = file.contents->text;
    const std::string encoding(quiz::encodingName(text.encoding));
    const auto& offsets = text.replacements;
    // Offsets that sit next to each other in the list and fall on one line make one warning,
    // placed at the column of the first of them; `last` ends past that run.
    for (std::size_t i = 0; i < offsets.size();) {
        const quiz::TextPlace place = lines.placeOf(offsets[i]);
        std::size_t last = i + 1;
        while (last < offsets.size() && lines.placeOf(offsets[last]).line == place.line) {
            ++last;
        }
        const std::size_t many = last - i;
        const std::string where = many == 1 ? "shows at column " + std::to_string(place.column)
                                            : "shows in " + std::to_string(many) +
                                                  " places, the first at column " +
                                                  std::to_string(place.column);
        std::string message = "\"" + std::string(Replacement) + "\" ";
        message += where;
        message += many == 1 ? ": the byte there is not " : ": the bytes there are not ";
        message += encoding;
        Diagnostic replaced =
            finding(file, place.line, Severity::Warning, std::move(message),
                    "type " + std::string(many == 1 ? "that character" : "those characters") +
                        " again, and save the file as UTF-8");
        replaced.column = place.column;
        found.push_back(std::move(replaced));
        i = last;
    }
    // The decoded text counts more replacements than it lists offsets for; the rest are reported
    // together after the last finding. With 120 counted and 100 listed, the warning reads "20 more
    // characters".
    const std::size_t unlisted = text.replacementCount - offsets.size();
    if (unlisted > 0) {
        found.push_back(finding(
            file, found.back().line, Severity::Warning,
            countOf(static_cast<std::int64_t>(unlisted), "more character", "more characters") +
                " after this line show as \"" + std::string(Replacement) + "\""));
    }
}

// A file read as Windows-1252 in which a line holds UTF-8: each such line,
// as the window shows it and as it was written.
void findUtf8InWindows1252(const CheckedFile& file, const quiz::TextLines& lines,
                           std::vector<Diagnostic>& found) {
    // Only text read as Windows-1252 can hold UTF-8 that shows garbled.
    if (file.contents->text.encoding != quiz::Encoding::Windows1252) {
        return;
    }
    for (int number = 1; number <= lines.count(); ++number) {
        const std::string_view line = lines.line(number);
        // Each line is turned back into the bytes it was read from, and those bytes are searched
        // for UTF-8 sequences; a line with none is left alone.
        const std::string bytes = quiz::windows1252Bytes(line);
        const std::vector<std::size_t> sequences = quiz::utf8Sequences(bytes);
        if (sequences.empty()) {
            continue;
        }
        // The edit replaces the line with its bytes read as they were written, and the fix text
        // ends in "written as" so that the edit completes it.
        const std::string written = quiz::mixedToUtf8(bytes);
        Diagnostic garbled =
            finding(file, number, Severity::Warning,
                    "shows as " + shown(line) +
                        ": the file is read as Windows-1252, but this line is written in UTF-8",
                    "save the file as UTF-8, with the line written as");
        garbled.column = static_cast<int>(sequences.front()) + 1; // a byte is a character
        garbled.edits.push_back({number, written});
        found.push_back(std::move(garbled));
    }
}

// A file with more entries than the deck takes: what made the extra ones,
// when its lines fit.
void findPastCapacity(const CheckedFile& file, const FileFindings& lines,
                      std::vector<Diagnostic>& found) {
    // pastCapacity holds the line where the first entry past the capacity begins, and the error is
    // placed there.
    if (!file.contents->pastCapacity) {
        return;
    }
    const std::string noun = file.noun();
    std::string message = entryCount(file) + ", more than the " +
                          std::to_string(quiz::DeckCapacity) + " a quiz may hold (" + noun + " " +
                          std::to_string(quiz::DeckCapacity + 1) +
                          " begins here), so the quiz will not open";
    std::string fix = "split the quiz into two folders";
    // laidOut counts the places up to the last non-empty one, so blank places at the end do not
    // count toward the file's layout.
    const std::size_t laid = laidOut(lines.places);
    // The cause is named only when the whole file was read and its lines lay out no more entries
    // than the deck takes. Then either lines that hold more than one entry made the extra ones, or
    // blank lines at the end did; in every other case the fix stays at splitting the quiz.
    if (file.contents->text.utf8.size() <= ReadWhole && laid <= quiz::DeckCapacity &&
        !lines.moreThanMeant.empty()) {
        const bool one = lines.moreThanMeant.size() == 1;
        message += ": the file is written as " +
                   countOf(static_cast<std::int64_t>(laid), noun, noun + "s") + ", but " +
                   linesText(lines.moreThanMeant) + (one ? " holds" : " hold") + " more than one";
        fix = one ? "mend that line as said there" : "mend those lines as said there";
    } else if (file.contents->text.utf8.size() <= ReadWhole && laid <= quiz::DeckCapacity &&
               lines.moreThanMeant.empty()) {
        message += ": the file is written as " +
                   countOf(static_cast<std::int64_t>(laid), noun, noun + "s") +
                   ", and blank lines at its end make the rest";
        fix = "delete the blank lines at the end of the file";
    }
    found.push_back(finding(file, *file.contents->pastCapacity, Severity::Error, std::move(message),
                            std::move(fix)));
}

// Every line end doubled: one finding for the cause, whose fix deletes the
// blank lines it makes.
void findDoubledLineEnds(const CheckedFile& file, const quiz::TextLines& lines,
                         std::vector<Diagnostic>& found) {
    const std::string_view text = file.contents->text.utf8;
    if (!doubledLineEnds(text)) {
        return;
    }
    Diagnostic doubled = finding(
        file, 0, Severity::Error,
        "every line ends in CR CR LF, a doubled line end such as some Windows programs write, "
        "which reads as a line end and then a blank line: each " +
            file.noun() + " is followed by an empty one",
        "save the file with single line ends (CR LF or LF), which deletes those blank lines");
    // Each CR CR LF adds an edit with no text, which deletes the blank line that begins at its
    // second CR.
    for (std::size_t at = text.find("\r\r\n"); at != std::string_view::npos;
         at = text.find("\r\r\n", at + 1)) {
        doubled.edits.push_back({lines.placeOf(at + 1).line, std::nullopt});
    }
    found.push_back(std::move(doubled));
}

// Entries longer than a box shows in full.
void findLongEntries(const CheckedFile& file, std::vector<Diagnostic>& found) {
    for (std::size_t i = 0; i < file.entries().size(); ++i) {
        const quiz::Entry& entry = file.entries()[i];
        if (entry.text.size() <= static_cast<std::size_t>(quiz::DisplayLimit)) {
            continue; // a character takes a byte at least
        }
        // The byte test only screens out entries too short to matter; the characters are counted
        // only for entries that might be too long.
        const std::int32_t length = quiz::charCount(entry.text);
        if (length > quiz::DisplayLimit) {
            found.push_back(
                finding(file, entry.line, Severity::Warning,
                        file.noun() + " " + std::to_string(i + 1) + " holds " +
                            std::to_string(length) + " characters; the window shows its first " +
                            std::to_string(quiz::DisplayLimit - 1) + " and \"" +
                            std::string(quiz::Ellipsis) + "\" in place of the rest" +
                            (file.kind == FileKind::Questions
                                 ? ", so the end, where the question is asked, is cut off"
                                 : ", so its end is cut off")));
        }
    }
}

} // namespace

std::vector<Diagnostic> checkText(const CheckedFile& file, const quiz::TextLines& lines,
                                  const FileFindings& checked) {
    // The note always comes first, so `found` is never empty when findReplacements reads
    // found.back().
    std::vector<Diagnostic> found{noteOfReading(file)};
    findDoubledLineEnds(file, lines, found);
    findReplacements(file, lines, found);
    findUtf8InWindows1252(file, lines, found);
    findPastCapacity(file, checked, found);
    findLongEntries(file, found);
    return found;
}

} // namespace check
