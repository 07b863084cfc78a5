#pragma once

#include "checkfile.h"

#include <optional>

namespace check {

// One finding when question k and answer k do not come from the same place
// in their files, or the counts differ, naming the lines of either file that
// put them out of step.
std::optional<Diagnostic> comparePair(const CheckedFile& questions, const CheckedFile& answers);

} // namespace check
