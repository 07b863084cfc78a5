#pragma once

#include <string_view>

namespace shell {

// Whether Windows reads `path` (UTF-8) as a device, not a file: NUL, CON,
// PRN, AUX, CONIN$, CONOUT$, COM1 to COM9 and LPT1 to LPT9, in any case, with
// or without an extension, trailing dots and blanks, or a folder before them
// ("C:\pages\nul.html"); and whatever "\\.\" names ("\\.\NUL").
bool namesWindowsDevice(std::string_view path);

// `name` as Windows reads a file name: without its trailing dots and blanks,
// which it drops ("questions.txt. " is questions.txt).
std::string_view asWindowsReadsIt(std::string_view name);

} // namespace shell
