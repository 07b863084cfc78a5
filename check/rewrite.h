#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// How the checker suggests rewriting a line: what its author meant it to
// show, and how to write that so that it shows.
namespace check {

// What a line of a quiz file was meant to show as one entry:
//  - commas and blanks at either end left out, since they make empty entries;
//  - a line in double quotes throughout is its inside, with "" read as "
//    (as spreadsheets save a quote);
//  - a line that begins with a quoted part holding a comma, such as
//    "Carbon dioxide, water" (Chemistry), quoted that comma: the quotes go;
//  - a line in curly quotes throughout is its inside: the quotes were meant
//    to hold its commas;
//  - a quote that opens the line and is never closed goes;
//  - any other line means what it says, its quotes included.
// Empty when the line means no entry at all.
std::string meantEntry(std::string_view line);

// The line that shows `meant` as one entry, every character as it is: in
// double quotes when it holds a comma. None when no line can: a quoted entry
// cannot hold a straight quote, so `meant` holds one and a comma, or begins
// with one. Read alone, the line shows exactly `meant`.
std::optional<std::string> lineFor(std::string_view meant);

// What to do when no line shows `meant` as typed (lineFor gives none): why
// not, and the choices, curly quotes for the straight ones (shown when they
// pair up), no comma, or the quiz kept as a table.
std::string choicesFor(std::string_view meant);

// `answer` with each "(" and ")" before `referenceAt` (a byte offset) written
// "[" and "]", so that the window's cut at the first "(" falls where the
// reference begins.
std::string bracketsInWords(std::string_view answer, std::size_t referenceAt);

} // namespace check
