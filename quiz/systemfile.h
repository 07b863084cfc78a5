#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

// The one place where the quiz core asks the system itself, not the standard
// library: to open a quiz file without ever waiting on it, to say what was
// opened, and to make a path absolute as the system itself does. POSIX calls
// everywhere but on Windows, where the C runtime's own and Windows' stand in
// for them.
namespace quiz {

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Opens the file at `path` for reading in binary. Should a named pipe have
// taken the file's place, opening it does not block. Null, with errno set,
// when the system refuses.
FileHandle openWithoutWaiting(const std::filesystem::path& path);

// What an open file is, as the system reports it.
struct OpenFileStatus {
    std::filesystem::file_type type = std::filesystem::file_type::unknown;
    std::uintmax_t size = 0;                    // may be wrong: 0 for files under /proc
    std::filesystem::file_time_type modified{}; // when it was last written

    bool operator==(const OpenFileStatus&) const = default;
};

// The status of `file`; none, with errno set, when the system cannot say.
std::optional<OpenFileStatus> statusOf(std::FILE* file);

// The file system of the system's own state that `file` lies on ("/proc",
// "/sys", ...), whose files hold no saved text; none for any other.
std::optional<std::string> systemStateFileSystem(std::FILE* file);

// `path` made absolute as the system makes it, without "." and "..": on
// Windows a device path
// ("\\?\C:\quiz") and a share ("\\server\share\quiz") keep their form.
// Sets `error` when the current directory cannot be found.
std::filesystem::path absolutePath(const std::filesystem::path& path, std::error_code& error);

} // namespace quiz
