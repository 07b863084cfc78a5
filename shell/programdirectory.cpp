#include "programdirectory.h"

#include <system_error>

#if defined(_WIN32)
#include <string>
#include <windows.h>
#endif

namespace {

#if defined(_WIN32)

// The executable's full path, read into a buffer that grows until it fits.
std::filesystem::path executablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                    "The program's own path could not be found");
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

#elif defined(__linux__)

std::filesystem::path executablePath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw std::system_error(error,
                                "The program's own path could not be read from /proc/self/exe");
    }
    return path;
}

#elif defined(__EMSCRIPTEN__)

// The web page keeps its own files in a folder of its in-memory file system,
// as if it lay there.
std::filesystem::path executablePath() {
    return "/pellucor/pellucor.html";
}

#else

// A system with no executable file of its own to find.
std::filesystem::path executablePath() {
    throw std::system_error(std::make_error_code(std::errc::function_not_supported),
                            "The program's own path is not known on this system");
}

#endif

} // namespace

std::filesystem::path shell::programDirectory() {
    return executablePath().parent_path();
}
