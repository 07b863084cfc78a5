#pragma once

#include "quiz/text.h"

#include <string>

// A command-line argument as UTF-8: as Linux gives it, or from the UTF-16
// that Windows gives.
namespace systext {

inline std::string utf8Of(const char* argument) {
    return argument;
}

inline std::string utf8Of(const wchar_t* argument) {
    return quiz::utf8Path(argument);
}

} // namespace systext
