#pragma once

#include "checkfile.h"

#include <optional>
#include <string>
#include <string_view>

namespace check {

// What the window's cut of an answer at its first "(" does to `answer`, the
// `number`th, written alone on `line`: a finding when it will not show the
// answer words and the reference as they read.
std::optional<Diagnostic> checkReference(const CheckedFile& file, const quiz::Entry& answer,
                                         int number, std::string_view line);

// `answer` written so that the window's cut at its first "(" shows it as
// meant: brackets in its answer words as [ ].
std::string answerFor(std::string_view answer);

// Whether `answer` ends in a reference: a bracketed part that ends it.
bool endsInReference(std::string_view answer);

} // namespace check
