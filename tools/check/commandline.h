#pragma once

#include <ostream>
#include <string_view>
#include <vector>

namespace check {

// Runs pellucor-check with `arguments` (those after the program name):
// diagnostics and the summary go to `out`, usage errors to `err`. Returns the
// exit status: 0 nothing found, 1 errors, 2 a file unreadable or bad usage,
// 3 warnings only.
int runCommandLine(const std::vector<std::string_view>& arguments, std::ostream& out,
                   std::ostream& err);

} // namespace check
