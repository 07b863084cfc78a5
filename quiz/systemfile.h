#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

// The one place where the quiz core asks the system itself, not the standard
// library: to open a quiz file without ever waiting on it, and to say what
// was opened. POSIX calls everywhere but on Windows, where the C runtime's
// own stand in for them.
namespace quiz {

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// Opens the file at `path` for reading in binary. Should a named pipe have
// taken the file's place, opening it does not block. Null, with errno set,
// when the system refuses.
FileHandle openWithoutWaiting(const std::filesystem::path& path);

// What an open file is, as the system reports it.
struct OpenFileStatus {
    std::filesystem::file_type type = std::filesystem::file_type::unknown;
    std::uintmax_t size = 0; // may be wrong: 0 for files under /proc
};

// The status of `file`; none, with errno set, when the system cannot say.
std::optional<OpenFileStatus> statusOf(std::FILE* file);

} // namespace quiz
