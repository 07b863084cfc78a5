#pragma once

#include <string>
#include <string_view>

// UTF-8, the screen's text, in the wide characters of the system.
std::wstring wideText(std::string_view utf8);

// Text for a several-line box: each line break (LF, CR LF or CR) as the
// system's CR LF.
std::wstring boxLines(std::string_view utf8);
