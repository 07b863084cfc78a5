/*
 * Writes UTF-8 text to standard output or standard error and tells whether all of it got through.
 * On Windows a console gets the text as wide characters through WriteConsoleW, and a redirected
 * handle gets the bytes unchanged through WriteFile. Elsewhere the bytes go through stdio and are
 * flushed at once.
 */
#include "console.h"

#ifdef _WIN32
#include "systext/wide.h"

#include <string>
#include <windows.h>
#else
#include <cstdio>
#endif

#ifdef _WIN32

bool writeText(std::string_view utf8, bool toError) {
    const HANDLE handle = GetStdHandle(toError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    // With no handle to write to, only an empty text counts as written.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return utf8.empty();
    }
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = systext::wideText(utf8);
        return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written,
                             nullptr) != 0 &&
               written == wide.size();
    }
    // WriteFile keeps nothing back to flush: what it says it wrote is written.
    return utf8.empty() || (WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()),
                                      &written, nullptr) != 0 &&
                            written == utf8.size());
}

#else

bool writeText(std::string_view utf8, bool toError) {
    FILE* stream = toError ? stderr : stdout;
    const std::size_t written = std::fwrite(utf8.data(), 1, utf8.size(), stream);
    // The flush comes first, so a write error held back in the stdio buffer shows in the result.
    return std::fflush(stream) == 0 && written == utf8.size() && std::ferror(stream) == 0;
}

#endif
