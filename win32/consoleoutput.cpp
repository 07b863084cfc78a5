/*
 * Writes a UTF-8 message for the user to the first place that accepts it: the standard stream,
 * then the console of the parent process, then a message box. writeTo chooses how to write to a
 * handle. A console gets the text as UTF-16 through WriteConsoleW, while a redirected file or pipe
 * gets the UTF-8 bytes unchanged.
 */
#include "consoleoutput.h"

#include "widetext.h"

#include "screen/look.h"

#include <windows.h>

namespace {

bool writeTo(HANDLE handle, std::string_view utf8) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD mode = 0;
    // GetConsoleMode succeeds only for a console handle, which tells a real console apart from a
    // redirection.
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = wideText(utf8);
        DWORD written = 0;
        return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written,
                             nullptr) != 0;
    }
    // A handle of unknown type, or one that GetFileType fails on, counts as no place to write.
    if (GetFileType(handle) == FILE_TYPE_UNKNOWN) {
        return false;
    }
    DWORD written = 0;
    return WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) != 0;
}

} // namespace

void writeToUser(std::string_view utf8, bool isError) {
    const DWORD stream = isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE;
    if (writeTo(GetStdHandle(stream), utf8)) {
        return;
    }
    // A program of the window subsystem gets no console of its own, but can
    // write to the one of the command prompt it was started from.
    if (AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED) {
        // ERROR_ACCESS_DENIED means the process already has a console, so that case is tried too.
        // CONOUT$ opens that console's output even when the standard handle leads nowhere.
        const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        const bool written = writeTo(console, utf8);
        if (console != INVALID_HANDLE_VALUE) {
            CloseHandle(console);
        }
        if (written) {
            return;
        }
    }
    // Nothing accepted the text, so it is shown in a box titled with the program's name.
    const std::wstring text = wideText(utf8);
    const std::wstring title = wideText(screen::look::ProgramTitle);
    MessageBoxW(nullptr, text.c_str(), title.c_str(),
                MB_OK | (isError ? MB_ICONERROR : MB_ICONINFORMATION));
}
