#pragma once

#include "checkfile.h"

#include <vector>

namespace check {

// Keeps each rewrite of a line among `found` that, followed, shows what was
// meant: each line it writes, read alone, is one entry with no error of its
// own. A rewrite that does not is mended once by what the check says of it,
// and left out, with the fix in words, when that does not do.
void verifyRewrites(const CheckedFile& file, std::vector<Diagnostic>& found);

} // namespace check
