#include "systemfile.h"

#ifdef _WIN32
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quiz {

namespace {

namespace fs = std::filesystem;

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

} // namespace

FileHandle openWithoutWaiting(const fs::path& path) {
#ifdef _WIN32
    FileHandle file(_wfopen(path.c_str(), L"rb"), &std::fclose);
#else
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    FileHandle file(descriptor < 0 ? nullptr : ::fdopen(descriptor, "rb"), &std::fclose);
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
    if (failed != 0) {
        return std::nullopt;
    }
    return OpenFileStatus{typeOfMode(static_cast<unsigned>(status.st_mode)),
                          static_cast<std::uintmax_t>(status.st_size)};
}

} // namespace quiz
