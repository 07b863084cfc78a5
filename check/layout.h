#pragma once

#include "checkfile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a file's author laid its lines out, where the reader sees it
// otherwise: two entries run together on one line, doubled line ends, a
// spreadsheet's header row.
namespace check {

// Entries written on one line with no delimiter between them.
struct RunTogether {
    std::vector<std::string> entries; // as written, without what stood between them
    std::string between;              // the characters that stood between them: none, or named ones
};

// The entries a line of one entry holds, run together, if it reads as two
// or more: words with a reference, then words with a reference (an answer);
// a question that ends in "?" and another that begins at once and ends in
// "?"; or text on both sides of a byte-order mark.
std::optional<RunTogether> runTogether(std::string_view line, FileKind kind);

// Whether every line end of `text` is CR CR LF, which reads as a line end
// and then a blank line.
bool doubledLineEnds(std::string_view text);

// Whether `entry`, the first of its file, is a spreadsheet's header row:
// "Question" or "Answer" and the like.
bool isHeaderRow(std::string_view entry, FileKind kind);

} // namespace check
