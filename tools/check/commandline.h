#pragma once

#include <ostream>
#include <span>

namespace check {

// Runs pellucor-check with the arguments as the system gives them (the
// program's name first): bytes on Linux, wide characters on Windows, so that
// a folder is found whatever its name. The report or the list of pairs goes
// to `out`, a mistake on the command line or a quiz that cannot be listed to
// `err`, in UTF-8. Returns the exit status: 0 nothing found (or the pairs
// listed), 1 errors, 2 a file unreadable or bad usage, 3 warnings only.
int runCommandLine(std::span<char* const> arguments, std::ostream& out, std::ostream& err);
int runCommandLine(std::span<wchar_t* const> arguments, std::ostream& out, std::ostream& err);

} // namespace check
