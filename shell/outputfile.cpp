#include "outputfile.h"

#include "devicename.h"

#include "quiz/quizfile.h"
#include "quiz/text.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace shell {

namespace {

namespace fs = std::filesystem;

// As many links in a row as Linux follows.
constexpr int MaxLinks = 40;

[[noreturn]] void fail(const std::string& what) {
    throw OutputError(what);
}

std::string cannotWrite(const std::string& name, const std::string& reason) {
    return name + " could not be written: " + reason + ".";
}

// `path` with every symbolic link at its end followed, so that a link to a
// file that is not there yet leads to where that file is to be.
fs::path followLinks(const fs::path& path) {
    fs::path target = path;
    for (int hops = 0; hops <= MaxLinks; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error))) {
            return target;
        }
        const fs::path link = fs::read_symlink(target, error);
        if (error) {
            fail(cannotWrite(quoted(path), error.message()));
        }
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    fail(cannotWrite(quoted(path), std::generic_category().message(ELOOP)));
}

#ifdef _WIN32

std::string systemReason(DWORD error) {
    return std::system_category().message(static_cast<int>(error));
}

// 0 when all of `bytes` went, else the system's error.
DWORD writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD wrote = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 20U));
        if (WriteFile(file, bytes.data(), chunk, &wrote, nullptr) == 0) {
            return GetLastError();
        }
        bytes.remove_prefix(wrote);
    }
    return 0;
}

void writeStandardOutput(std::string_view bytes) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE) {
        fail(cannotWrite("Standard output", "the program has none"));
    }
    if (const DWORD error = writeAll(out, bytes)) {
        fail(cannotWrite("Standard output", systemReason(error)));
    }
}

void writeStream(const fs::path& target, const std::string& name, std::string_view bytes) {
    const HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        fail(cannotWrite(name, systemReason(GetLastError())));
    }
    const DWORD error = writeAll(file, bytes);
    CloseHandle(file);
    if (error != 0) {
        fail(cannotWrite(name, systemReason(error)));
    }
}

// ReplaceFileW keeps the replaced file's attributes and access rights.
void replaceWhole(const fs::path& given, const std::string& name, std::string_view bytes) {
    const fs::path target = fs::absolute(given);
    fs::path part = target;
    part += ".part";
    std::error_code ignored;
    if (fs::is_directory(part, ignored)) {
        fail(name + " could not be written: its temporary file " + quoted(part) + " is a folder.");
    }
    const HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        fail(name + " could not be written: its temporary file " + quoted(part) +
             " could not be made: " + systemReason(GetLastError()) + ".");
    }
    DWORD error = writeAll(file, bytes);
    if (error == 0 && FlushFileBuffers(file) == 0) {
        error = GetLastError();
    }
    CloseHandle(file);
    const bool replaces = fs::exists(target, ignored);
    if (error == 0 &&
        (replaces ? ReplaceFileW(target.c_str(), part.c_str(), nullptr,
                                 REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                  : MoveFileExW(part.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) == 0) {
        error = GetLastError();
    }
    if (error != 0) {
        DeleteFileW(part.c_str());
        fail(cannotWrite(name, systemReason(error)));
    }
}

#else

std::string systemReason(int error) {
    return std::generic_category().message(error);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    // Closes it: 0, or the system's error.
    int close() { return ::close(std::exchange(fd_, -1)) == 0 ? 0 : errno; }

private:
    int fd_;
};

// 0 when all of `bytes` went, else the system's error.
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno != EINTR) {
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(wrote, 0)));
    }
    return 0;
}

void writeStandardOutput(std::string_view bytes) {
    if (const int error = writeAll(STDOUT_FILENO, bytes)) {
        fail(cannotWrite("Standard output", systemReason(error)));
    }
}

// A FIFO or a device: written where it stands, never made or cut short.
void writeStream(const fs::path& target, const std::string& name, std::string_view bytes) {
    Descriptor fd(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        fail(cannotWrite(name, systemReason(errno)));
    }
    const int error = writeAll(fd.get(), bytes);
    const int closed = fd.close();
    if (error != 0 || closed != 0) {
        fail(cannotWrite(name, systemReason(error != 0 ? error : closed)));
    }
}

// TARGET.part, made anew; a file left there by a run that was stopped is
// removed first.
int makePart(const fs::path& part, const std::string& name) {
    const std::string itsPart = name + " could not be written: its temporary file " + quoted(part);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd =
            ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return fd;
        }
        struct stat there {};
        if (errno != EEXIST || ::lstat(part.c_str(), &there) != 0) {
            break;
        }
        if (S_ISDIR(there.st_mode)) {
            fail(itsPart + " is a folder.");
        }
        ::unlink(part.c_str());
    }
    fail(itsPart + " could not be made: " + systemReason(errno) + ".");
}

// The owner, group and mode of the file replaced; the owner and group only
// where the user may set them, as a user may not give a file away.
int keepAttributes(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, -1, old.st_gid) != 0) {
        // The new file stays the user's own.
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

void replaceWhole(const fs::path& target, const std::string& name, std::string_view bytes) {
    fs::path part = target;
    part += ".part";
    struct stat old {};
    const bool replaces = ::stat(target.c_str(), &old) == 0;
    Descriptor fd(makePart(part, name));
    int error = replaces ? keepAttributes(fd.get(), old) : 0;
    if (error == 0) {
        error = writeAll(fd.get(), bytes);
    }
    if (error == 0 && ::fsync(fd.get()) != 0) {
        error = errno;
    }
    const int closed = fd.close();
    error = error != 0 ? error : closed;
    if (error == 0 && ::rename(part.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(part.c_str());
        fail(cannotWrite(name, systemReason(error)));
    }
}

#endif

} // namespace

std::string quoted(const fs::path& path) {
    return "\"" + quiz::pathText(path) + "\"";
}

OutputFile::OutputFile(fs::path path) : given_(std::move(path)) {
    if (given_ == "-") {
        kind_ = Kind::StandardOutput;
        return;
    }
#ifdef _WIN32
    if (namesWindowsDevice(quiz::utf8Path(given_))) { // NUL, CON: written where they stand
        target_ = given_;
        kind_ = Kind::Stream;
        return;
    }
#endif
    target_ = followLinks(given_);
    std::error_code error;
    switch (fs::symlink_status(target_, error).type()) {
    case fs::file_type::not_found:
    case fs::file_type::regular:
        kind_ = Kind::File;
        return;
    case fs::file_type::fifo:
    case fs::file_type::character:
        kind_ = Kind::Stream;
        return;
    case fs::file_type::directory:
        fail(name() + " is a folder; name a file in it.");
    case fs::file_type::none:
        fail(cannotWrite(name(), error.message()));
    default:
        fail(name() + " is neither a file, a FIFO nor a character device.");
    }
}

std::string OutputFile::name() const {
    if (kind_ == Kind::StandardOutput) {
        return "Standard output";
    }
    return target_ == given_
               ? quoted(given_)
               : quoted(given_) + " (a link to " + quoted(target_.lexically_normal()) + ")";
}

void OutputFile::write(std::string_view bytes) const {
    switch (kind_) {
    case Kind::StandardOutput:
        writeStandardOutput(bytes);
        return;
    case Kind::Stream:
        writeStream(target_, name(), bytes);
        return;
    case Kind::File:
        replaceWhole(target_, name(), bytes);
        return;
    }
}

} // namespace shell
