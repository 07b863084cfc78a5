#include "outputfile.h"

#include "devicename.h"

#include "quiz/quizfile.h"
#include "quiz/text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/xattr.h>
#endif
#endif

namespace shell {

namespace {

namespace fs = std::filesystem;

// As many links in a row as Linux follows.
constexpr int MaxLinks = 40;

// The descriptor of standard output, "-".
constexpr int StandardOutput = 1;

[[noreturn]] void fail(const std::string& what) {
    throw OutputError(what);
}

std::string cannotWrite(const std::string& name, const std::string& reason) {
    return name + " could not be written: " + reason + ".";
}

// The start of every temporary file's name: short, so that a name beside
// any file is short enough, and hidden.
constexpr std::string_view TemporaryPrefix = ".pellucor-";

// `TemporaryPrefix` and six letters or digits picked at random.
template <typename Char> std::basic_string<Char> temporaryName(std::random_device& random) {
    constexpr std::string_view Letters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, Letters.size() - 1);
    std::basic_string<Char> name(TemporaryPrefix.begin(), TemporaryPrefix.end());
    for (int i = 0; i < 6; ++i) {
        name += static_cast<Char>(Letters[pick(random)]);
    }
    return name;
}

// As many names as are tried for a temporary file before giving up.
constexpr int TemporaryNameTries = 100;

std::optional<int> ownDescriptor(const fs::path& path);

// Where a path leads: the file at the end of its links, or the descriptor of
// the program's own that one of them names (and then the path as given).
struct Followed {
    fs::path target;
    std::optional<int> descriptor;
};

// `path` with every symbolic link at its end followed, so that a link to a
// file that is not there yet leads to where that file is to be; the links
// stop at a descriptor, which leads to a pipe or a file already open.
Followed followLinks(const fs::path& path) {
    fs::path target = path;
    for (int hops = 0; hops <= MaxLinks; ++hops) {
        if (const std::optional<int> descriptor = ownDescriptor(target)) {
            return {path, descriptor};
        }
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(target, error))) {
            return {target, std::nullopt};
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

// Windows has no paths that name a descriptor.
std::optional<int> ownDescriptor(const fs::path& /*path*/) {
    return std::nullopt;
}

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

// Standard output, the one descriptor a path names here ("-").
void writeDescriptor(int /*descriptor*/, const std::string& name, std::string_view bytes) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE) {
        fail(cannotWrite(name, "the program has none"));
    }
    if (const DWORD error = writeAll(out, bytes)) {
        fail(cannotWrite(name, systemReason(error)));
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

// A file beside `target` under a name no other file has (CREATE_NEW), so
// that it is never another's.
std::pair<fs::path, HANDLE> makeTemporary(const fs::path& target, const std::string& name) {
    std::random_device random;
    fs::path part;
    DWORD error = 0;
    for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
        part = target.parent_path() / temporaryName<wchar_t>(random);
        const HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            return {part, file};
        }
        error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    fail(name + " could not be written: its temporary file " + quoted(part) +
         " could not be made: " + systemReason(error) + ".");
}

// ReplaceFileW keeps the replaced file's attributes and access rights.
void replaceWhole(const fs::path& given, const std::string& name, std::string_view bytes) {
    const fs::path target = fs::absolute(given);
    const auto [part, file] = makeTemporary(target, name);
    DWORD error = writeAll(file, bytes);
    if (error == 0 && FlushFileBuffers(file) == 0) {
        error = GetLastError();
    }
    CloseHandle(file);
    std::error_code ignored;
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

// The descriptor that `path` names when it is one of the program's own:
// /proc/self/fd/N, as /dev/fd/N and /dev/stdout lead to it. Its link leads to
// what the descriptor has open, a pipe ("pipe:[N]") or a file, which is
// written through the descriptor and never made anew.
std::optional<int> ownDescriptor(const fs::path& path) {
    const std::string number = path.filename().string();
    if (number.empty() || number.size() > 9 ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::error_code error;
    const fs::path folder = fs::canonical(fs::absolute(path, error).parent_path(), error);
    if (error || folder != fs::path("/proc") / std::to_string(::getpid()) / "fd") {
        return std::nullopt;
    }
    return std::stoi(number);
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

// A descriptor of the program's own, written where it stands, as a tool
// writes its standard output: at the end of a file it was opened to append
// to (the system sees to that), else where it stands; never replaced.
void writeDescriptor(int descriptor, const std::string& name, std::string_view bytes) {
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0) {
        fail(cannotWrite(name, systemReason(errno)));
    }
    if ((flags & O_ACCMODE) == O_RDONLY) {
        fail(cannotWrite(name, "it is open for reading only"));
    }
    if (const int error = writeAll(descriptor, bytes)) {
        fail(cannotWrite(name, systemReason(error)));
    }
}

// A FIFO, a device, or a file whose attributes no new file could be given:
// written where it stands, never made anew; a file is cut short first and
// written through to the disk.
void writeInPlace(const fs::path& target, const std::string& name, std::string_view bytes,
                  bool file) {
    Descriptor fd(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (file ? O_TRUNC : 0)));
    if (fd.get() < 0) {
        fail(cannotWrite(name, systemReason(errno)));
    }
    int error = writeAll(fd.get(), bytes);
    if (error == 0 && file && ::fsync(fd.get()) != 0) {
        error = errno;
    }
    const int closed = fd.close();
    if (error != 0 || closed != 0) {
        fail(cannotWrite(name, systemReason(error != 0 ? error : closed)));
    }
}

// A FIFO or a device: never made or cut short.
void writeStream(const fs::path& target, const std::string& name, std::string_view bytes) {
    writeInPlace(target, name, bytes, false);
}

// The signals that end the program unless it handles them: a temporary file
// is removed when one of them comes while it is written.
constexpr std::array<int, 3> EndingSignals{SIGINT, SIGTERM, SIGHUP};

sigset_t endingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : EndingSignals) {
        sigaddset(&set, signal);
    }
    return set;
}

// What the handler of an ending signal removes. A signal handler reaches no
// object of the writer's, only static storage, so this one static object
// holds the temporary file's path. Its path is changed only with the ending
// signals blocked, so that the handler never reads half a path or a file that
// is not (or no longer) the writer's own; and `writing` lets one writer at a
// time use it.
struct SignalCleanup {
    std::mutex writing;
    std::atomic<bool> named{false};
    std::array<char, PATH_MAX> path{};
};
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");
constinit SignalCleanup signalCleanup;

// Removes the temporary file, then lets the signal end the program as it
// would have: installed with SA_RESETHAND, the handler leaves the signal,
// raised again, to its default action once it returns.
void removeTemporaryAndEnd(int signal) {
    if (signalCleanup.named.load()) {
        ::unlink(signalCleanup.path.data());
    }
    ::raise(signal);
}

// The ending signals held back in this thread while it lives.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        const sigset_t set = endingSignals();
        ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t previous_{};
};

// While it lives, the handler that removes the temporary file, for each
// ending signal that would end the program; a signal that the program
// ignores or handles itself is left as it is. The handlers that were there
// come back after.
class RemoveOnEndingSignals {
public:
    RemoveOnEndingSignals() {
        struct sigaction remove {};
        remove.sa_handler = removeTemporaryAndEnd;
        remove.sa_mask = endingSignals();
        remove.sa_flags = SA_RESETHAND;
        for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
            struct sigaction& before = previous_.at(i);
            installed_.at(i) = ::sigaction(EndingSignals.at(i), nullptr, &before) == 0 &&
                               (before.sa_flags & SA_SIGINFO) == 0 &&
                               before.sa_handler == SIG_DFL &&
                               ::sigaction(EndingSignals.at(i), &remove, nullptr) == 0;
        }
    }
    ~RemoveOnEndingSignals() {
        for (std::size_t i = 0; i < EndingSignals.size(); ++i) {
            if (installed_.at(i)) {
                ::sigaction(EndingSignals.at(i), &previous_.at(i), nullptr);
            }
        }
    }
    RemoveOnEndingSignals(const RemoveOnEndingSignals&) = delete;
    RemoveOnEndingSignals& operator=(const RemoveOnEndingSignals&) = delete;

private:
    std::lock_guard<std::mutex> lock_{signalCleanup.writing};
    std::array<struct sigaction, EndingSignals.size()> previous_{};
    std::array<bool, EndingSignals.size()> installed_{};
};

// A file beside the target under a name no other file has, made anew
// (O_EXCL) so that it is never another's, and removed again unless it takes
// the target's place: on any error, and when an ending signal stops the
// program.
class TemporaryFile {
public:
    TemporaryFile(const fs::path& target, const std::string& name) : fd_(make(target, name)) {}
    ~TemporaryFile() {
        if (!path_.empty()) {
            const EndingSignalsHeld held;
            ::unlink(path_.c_str());
            signalCleanup.named = false;
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_.get(); }

    // Closes it and puts it in the target's place: 0, or the system's error.
    int replace(const fs::path& target) {
        if (const int error = fd_.close()) {
            return error;
        }
        const EndingSignalsHeld held;
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            return errno;
        }
        path_.clear();
        signalCleanup.named = false;
        return 0;
    }

private:
    int make(const fs::path& target, const std::string& name) {
        std::random_device random;
        fs::path path;
        int error = 0;
        for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
            path = target.parent_path() / temporaryName<char>(random);
            const EndingSignalsHeld held;
            const int fd =
                ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd >= 0) {
                path_ = path;
                nameForSignals();
                return fd;
            }
            error = errno;
            if (error != EEXIST) {
                break;
            }
        }
        fail(name + " could not be written: its temporary file " + quoted(path) +
             " could not be made: " + systemReason(error) + ".");
    }

    // Gives the handler the file's whole path, where it is short enough.
    void nameForSignals() const {
        std::error_code error;
        const std::string whole = fs::absolute(path_, error).string();
        if (!error && whole.size() < signalCleanup.path.size()) {
            std::copy(whole.begin(), whole.end(), signalCleanup.path.begin());
            signalCleanup.path.at(whole.size()) = '\0';
            signalCleanup.named = true;
        }
    }

    RemoveOnEndingSignals handlers_;
    fs::path path_;
    Descriptor fd_;
};

// The owner, group and mode of the file replaced; the owner and group only
// where the user may set them, as a user may not give a file away.
int keepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, -1, old.st_gid) != 0) {
        // The new file stays the user's own.
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

#ifdef __EMSCRIPTEN__

// The page's file system keeps no extended attributes.
int copyAttributes(const fs::path& /*from*/, int /*to*/) {
    return 0;
}

#else

// The names of a file's extended attributes, or the value of one, from a
// call of listxattr or getxattr that is first asked the size; nothing, with
// errno set, when the call fails.
template <typename Call> std::optional<std::string> attributeBytes(Call call) {
    for (;;) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) {
            return std::nullopt;
        }
        std::string bytes(static_cast<std::size_t>(size), '\0');
        const ssize_t got = call(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return bytes;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
        // It grew since it was measured: measured again.
    }
}

// Gives the new file every extended attribute of the file it replaces, its
// ACLs (system.posix_acl_access) among them: 0, or the system's error.
int copyAttributes(const fs::path& from, int to) {
    const std::optional<std::string> names = attributeBytes(
        [&](char* bytes, std::size_t size) { return ::listxattr(from.c_str(), bytes, size); });
    if (!names) {
        return errno == ENOTSUP ? 0 : errno;
    }
    for (std::size_t at = 0; at < names->size();) {
        const char* attribute = names->c_str() + at;
        at += std::strlen(attribute) + 1;
        const std::optional<std::string> value = attributeBytes([&](char* bytes, std::size_t size) {
            return ::getxattr(from.c_str(), attribute, bytes, size);
        });
        if (!value) {
            if (errno == ENODATA) {
                continue; // removed since
            }
            return errno;
        }
        const std::optional<std::string> has = attributeBytes(
            [&](char* bytes, std::size_t size) { return ::fgetxattr(to, attribute, bytes, size); });
        if (has != value && ::fsetxattr(to, attribute, value->data(), value->size(), 0) != 0) {
            return errno;
        }
    }
    return 0;
}

#endif

void replaceWhole(const fs::path& target, const std::string& name, std::string_view bytes) {
    struct stat old {};
    const bool replaces = ::stat(target.c_str(), &old) == 0;
    TemporaryFile part(target, name);
    if (replaces) {
        if (const int error = keepOwnerAndMode(part.fd(), old)) {
            fail(cannotWrite(name, systemReason(error)));
        }
        if (copyAttributes(target, part.fd()) != 0) {
            // Written in place rather than lose them: a user may depend on
            // an ACL to read the page.
            writeInPlace(target, name, bytes, true);
            return;
        }
    }
    int error = writeAll(part.fd(), bytes);
    if (error == 0 && ::fsync(part.fd()) != 0) {
        error = errno;
    }
    if (error == 0) {
        error = part.replace(target);
    }
    if (error != 0) {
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
        kind_ = Kind::Descriptor;
        descriptor_ = StandardOutput;
        return;
    }
    Followed followed = followLinks(given_);
    target_ = std::move(followed.target);
    if (followed.descriptor) {
        kind_ = Kind::Descriptor;
        descriptor_ = *followed.descriptor;
        return;
    }
#ifdef _WIN32
    if (namesWindowsDevice(quiz::utf8Path(given_))) { // NUL, CON: written where they stand
        target_ = given_;
        kind_ = Kind::Stream;
        return;
    }
#endif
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
    if (given_ == "-") {
        return "Standard output";
    }
    return target_ == given_
               ? quoted(given_)
               : quoted(given_) + " (a link to " + quoted(target_.lexically_normal()) + ")";
}

void OutputFile::write(std::string_view bytes) const {
    switch (kind_) {
    case Kind::Descriptor:
        writeDescriptor(descriptor_, name(), bytes);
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
