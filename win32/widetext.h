#pragma once

#include "systext/wide.h"

#include <string>
#include <string_view>

using systext::wideText;

// Text for a several-line box: each line break (LF, CR LF or CR) as the
// system's CR LF.
std::wstring boxLines(std::string_view utf8);
