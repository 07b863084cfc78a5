#include "quizfile.h"

#include "fieldscanner.h"
#include "quizdeck.h"
#include "quizerror.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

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

constexpr std::size_t ChunkSize = std::size_t{1} << 16;

// Entries are counted while a file comes in only past its first MiB: a
// smaller file is read whole at once, and counting its entries here as well
// as in the deck would double the time a quiz takes to load.
constexpr std::size_t CountEntriesPast = std::size_t{1} << 20;

using FileHandle = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

[[noreturn]] void throwSystemError(const fs::path& path, int error) {
    throwCannotRead(path, std::generic_category().message(error != 0 ? error : EIO));
}

std::string mebibytes(std::uintmax_t bytes) {
    return std::to_string(bytes / (std::uintmax_t{1024} * 1024)) + " MiB";
}

std::string limitText() {
    return mebibytes(QuizFileSizeLimit) + " (" + std::to_string(QuizFileSizeLimit) + " bytes)";
}

// Refuses anything but a regular file, in words.
void requireRegular(const fs::path& path, fs::file_type type) {
    switch (type) {
    case fs::file_type::regular:
        return;
    case fs::file_type::directory:
        throwCannotRead(path, "not a regular file: a directory");
    case fs::file_type::fifo:
        throwCannotRead(path, "not a regular file: a named pipe");
    case fs::file_type::character:
    case fs::file_type::block:
        throwCannotRead(path, "not a regular file: a device");
    case fs::file_type::socket:
        throwCannotRead(path, "not a regular file: a socket");
    default:
        throwCannotRead(path, "not a regular file");
    }
}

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

// Opens the file for reading without ever waiting: should a named pipe have
// taken the file's place since its type was checked, opening it does not
// block, and the type of what was opened is checked again.
FileHandle openNonBlocking(const fs::path& path) {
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

// The type and size of the open file, as the system reports them.
std::pair<fs::file_type, std::uintmax_t> describeOpenFile(const fs::path& path, std::FILE* file) {
#ifdef _WIN32
    struct _stat64 status {};
    const int failed = _fstat64(_fileno(file), &status);
#else
    struct stat status {};
    const int failed = ::fstat(::fileno(file), &status);
#endif
    if (failed != 0) {
        throwSystemError(path, errno);
    }
    return {typeOfMode(static_cast<unsigned>(status.st_mode)),
            static_cast<std::uintmax_t>(status.st_size)};
}

// A quiz file open for reading: a regular file within the size limit.
class OpenQuizFile {
public:
    explicit OpenQuizFile(const fs::path& path) : path_(path), file_(nullptr, &std::fclose) {
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (error) {
            throwCannotRead(path, error.message());
        }
        requireRegular(path, status.type());
        errno = 0;
        file_ = openNonBlocking(path);
        if (!file_) {
            throwSystemError(path, errno);
        }
        const auto [type, size] = describeOpenFile(path, file_.get());
        requireRegular(path, type);
        requireWithinSizeLimit(path, size);
        reportedSize_ = size;
    }

    // The size the system reports, which may be wrong (0 for files under /proc).
    std::uintmax_t reportedSize() const { return reportedSize_; }

    // Up to `buffer.size()` more bytes; none at the end.
    std::size_t read(std::vector<char>& buffer) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file_.get());
        if (got == 0 && std::ferror(file_.get()) != 0) {
            throwSystemError(path_, errno);
        }
        read_ += got;
        if (read_ > QuizFileSizeLimit) {
            throwCannotRead(path_, "it holds more than the limit of " + limitText());
        }
        return got;
    }

private:
    const fs::path& path_;
    FileHandle file_;
    std::uintmax_t reportedSize_ = 0;
    std::uintmax_t read_ = 0;
};

} // namespace

void throwCannotRead(const fs::path& path, const std::string& reason) {
    throw QuizError(ErrorKind::FileOpen,
                    "The quiz file \"" + pathText(path) + "\" could not be read: " + reason + ".");
}

void requireWithinSizeLimit(const fs::path& path, std::uintmax_t size) {
    if (size > QuizFileSizeLimit) {
        throwCannotRead(path, "it holds " + std::to_string(size) + " bytes (" + mebibytes(size) +
                                  "), more than the limit of " + limitText());
    }
}

std::string pathText(const std::filesystem::path& path) {
    std::error_code error;
    const fs::path full = fs::absolute(path, error);
    const std::u8string text = (error ? path : full).u8string();
    return {text.begin(), text.end()};
}

DecodedText readQuizFile(const std::filesystem::path& path) {
    OpenQuizFile file(path);
    QuizTextDecoder decoder;
    decoder.reserve(static_cast<std::size_t>(file.reportedSize()));
    EntryCounter entries(DeckCapacity);
    std::vector<char> chunk(ChunkSize);
    std::size_t total = 0;
    while (const std::size_t got = file.read(chunk)) {
        decoder.feed({chunk.data(), got});
        total += got;
        if (total > CountEntriesPast && entries.exceedsLimit(decoder.delimiterView())) {
            break;
        }
    }
    return decoder.finish();
}

} // namespace quiz
