/*
 * Answers questions about an open file, and about paths, from the operating system directly: POSIX
 * calls, or on Windows the C runtime and Win32 calls. openWithoutWaiting gives a FileHandle;
 * statusOf and systemStateFileSystem then ask about that same open file, so what they report is
 * the file that was opened, not whatever the path names later. The file-local helpers turn the raw
 * mode bits and write times into the std::filesystem types that OpenFileStatus holds.
 */
#include "systemfile.h"

#include <array>
#include <chrono>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

namespace quiz {

namespace {

namespace fs = std::filesystem;

// Maps the file-type bits of a stat mode to std::filesystem's file_type. The Windows runtime
// reports only four kinds, so any other mode there is unknown.
fs::file_type typeOfMode(unsigned mode) {
#ifdef _WIN32
    switch (mode & _S_IFMT) {
    case _S_IFREG:
        return fs::file_type::regular;
    case _S_IFDIR:
        return fs::file_type::directory;
    case _S_IFCHR:
        return fs::file_type::character;
    case _S_IFIFO:
        return fs::file_type::fifo;
    default:
        return fs::file_type::unknown;
    }
#else
    if (S_ISREG(mode)) {
        return fs::file_type::regular;
    }
    if (S_ISDIR(mode)) {
        return fs::file_type::directory;
    }
    if (S_ISFIFO(mode)) {
        return fs::file_type::fifo;
    }
    if (S_ISCHR(mode)) {
        return fs::file_type::character;
    }
    if (S_ISBLK(mode)) {
        return fs::file_type::block;
    }
    return S_ISSOCK(mode) ? fs::file_type::socket : fs::file_type::unknown;
#endif
}

// A time of the system's clock on the file clock: exactly where the library
// converts it, and else through the two clocks' readings now.
template <typename Clock = fs::file_time_type::clock>
fs::file_time_type fileTimeOf(std::chrono::sys_time<std::chrono::nanoseconds> time) {
    // Used only when the file clock provides from_sys. Otherwise the offset from system_clock's
    // present reading is added to the file clock's present reading. That result can drift by the
    // time that passes between the two now() calls.
    if constexpr (requires { Clock::from_sys(time); }) {
        return std::chrono::time_point_cast<fs::file_time_type::duration>(Clock::from_sys(time));
    } else {
        return Clock::now() + std::chrono::duration_cast<fs::file_time_type::duration>(
                                  time - std::chrono::system_clock::now());
    }
}

#ifdef _WIN32
// When `file` was last written, to the 100 ns that Windows keeps.
fs::file_time_type modifiedTime(std::FILE* file) {
    // Zero-initialised, so the tick count below is defined even before GetFileTime fills it.
    FILETIME written{};
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    if (GetFileTime(handle, nullptr, nullptr, &written) == 0) {
        // A failed GetFileTime gives a default-constructed time, the file clock's epoch, rather
        // than an error.
        return {};
    }
    constexpr std::uint64_t TicksTo1970 = 116444736000000000ULL; // of 100 ns, from 1601
    // FILETIME splits one 64-bit count of 100 ns ticks into two 32-bit halves. The high half goes
    // above the low one.
    const std::uint64_t ticks =
        (std::uint64_t{written.dwHighDateTime} << 32U) | written.dwLowDateTime;
    const std::chrono::duration<std::int64_t, std::ratio<1, 10000000>> sinceEpoch(
        static_cast<std::int64_t>(ticks - TicksTo1970));
    return fileTimeOf(std::chrono::sys_time<std::chrono::nanoseconds>(sinceEpoch));
}
#else
// Reads st_mtim, so the seconds and nanoseconds of the last write are both kept.
fs::file_time_type modifiedTime(const struct stat& status) {
    const std::chrono::sys_time<std::chrono::nanoseconds> written(
        std::chrono::seconds(status.st_mtim.tv_sec) +
        std::chrono::nanoseconds(status.st_mtim.tv_nsec));
    return fileTimeOf(written);
}
#endif

} // namespace

FileHandle openWithoutWaiting(const fs::path& path) {
#ifdef _WIN32
    FileHandle file(_wfopen(path.c_str(), L"rb"), &std::fclose);
#else
    // O_NONBLOCK keeps open from blocking on a FIFO that has no writer. O_CLOEXEC keeps the
    // descriptor from passing to child processes. O_NOCTTY keeps a terminal from becoming the
    // controlling one.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    FileHandle file(descriptor < 0 ? nullptr : ::fdopen(descriptor, "rb"), &std::fclose);
    // When fdopen fails, nothing owns the descriptor, so it is closed here rather than left open.
    if (descriptor >= 0 && !file) {
        ::close(descriptor);
    }
#endif
    return file;
}

std::optional<OpenFileStatus> statusOf(std::FILE* file) {
#ifdef _WIN32
    struct _stat64 status {};
    const int failed = _fstat64(_fileno(file), &status);
#else
    struct stat status {};
    const int failed = ::fstat(::fileno(file), &status);
#endif
    // When fstat fails, the result is nullopt and errno is left as the call set it.
    if (failed != 0) {
        return std::nullopt;
    }
#ifdef _WIN32
    const fs::file_time_type modified = modifiedTime(file);
#else
    const fs::file_time_type modified = modifiedTime(status);
#endif
    return OpenFileStatus{typeOfMode(static_cast<unsigned>(status.st_mode)),
                          static_cast<std::uintmax_t>(status.st_size), modified};
}

std::optional<std::string> systemStateFileSystem([[maybe_unused]] std::FILE* file) {
#ifdef __linux__
    struct statfs system {};
    if (::fstatfs(::fileno(file), &system) != 0) {
        return std::nullopt;
    }
    // f_type's integer type varies between platforms, so each magic value is compared as unsigned
    // long.
    struct Named {
        unsigned long magic;
        const char* name;
    };
    // cgroup v1 and v2 both map to the same name, so a caller cannot tell them apart by this
    // result.
    static constexpr std::array<Named, 10> StateFileSystems = {{
        {PROC_SUPER_MAGIC, "/proc"},
        {SYSFS_MAGIC, "/sys"},
        {DEBUGFS_MAGIC, "/sys/kernel/debug"},
        {TRACEFS_MAGIC, "/sys/kernel/tracing"},
        {SECURITYFS_MAGIC, "securityfs"},
        {CGROUP_SUPER_MAGIC, "/sys/fs/cgroup"},
        {CGROUP2_SUPER_MAGIC, "/sys/fs/cgroup"},
        {EFIVARFS_MAGIC, "efivarfs"},
        {BPF_FS_MAGIC, "/sys/fs/bpf"},
        {PSTOREFS_MAGIC, "pstore"},
    }};
    for (const Named& state : StateFileSystems) {
        if (static_cast<unsigned long>(system.f_type) == state.magic) {
            return state.name;
        }
    }
#endif
    // On systems other than Linux, nothing is checked, so the result is always nullopt.
    return std::nullopt;
}

fs::path absolutePath(const fs::path& path, std::error_code& error) {
    error.clear();
#ifdef _WIN32
    // With a zero-sized buffer, the call returns the size needed, counting the terminating null.
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        error.assign(static_cast<int>(GetLastError()), std::system_category());
        return path;
    }
    std::vector<wchar_t> full(needed);
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    // On success, the second call returns the length without the null, which is less than needed.
    // A result of needed or more means the buffer no longer suffices, for example when the current
    // directory changed between the two calls.
    if (length == 0 || length >= needed) {
        error.assign(static_cast<int>(GetLastError()), std::system_category());
        return path;
    }
    return fs::path(std::wstring(full.data(), length));
#else
    // fs::absolute prefixes the current directory. lexically_normal then drops "." and ".." by
    // text alone, without looking at the disk.
    return fs::absolute(path, error).lexically_normal();
#endif
}

} // namespace quiz
