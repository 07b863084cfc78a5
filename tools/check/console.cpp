#include "console.h"

#ifdef _WIN32
#include "systext/wide.h"

#include <string>
#include <windows.h>
#else
#include <cstdio>
#endif

#ifdef _WIN32

void writeText(std::string_view utf8, bool toError) {
    const HANDLE handle = GetStdHandle(toError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = systext::wideText(utf8);
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else {
        WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
    }
}

#else

void writeText(std::string_view utf8, bool toError) {
    std::fwrite(utf8.data(), 1, utf8.size(), toError ? stderr : stdout);
}

#endif
