#pragma once

#include "checkfile.h"

#include "quiz/text.h"

#include <vector>

namespace check {

// What the check finds in a file's text as a whole: how it was read, the
// characters that will not show as written, and entries the deck or a box
// cannot hold.
// `lines`: the lines of its text; `found`: what the check of its lines found.
std::vector<Diagnostic> checkText(const CheckedFile& file, const quiz::TextLines& lines,
                                  const FileFindings& found);

} // namespace check
