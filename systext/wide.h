#pragma once

#include <string>
#include <string_view>

namespace systext {

// UTF-8, the program's text, in the wide characters of Windows.
std::wstring wideText(std::string_view utf8);

} // namespace systext
