#include "quizfile.h"

#include "fieldscanner.h"
#include "filenames.h"
#include "quizdeck.h"
#include "quizerror.h"
#include "quizsource.h"
#include "systemfile.h"
#include "text.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace quiz {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t ChunkSize = std::size_t{1} << 16;

// Entries are counted while a file comes in only past its first MiB: a
// smaller file is read whole at once, and counting its entries here as well
// as in the deck would double the time a quiz takes to load.
constexpr std::size_t CountEntriesPast = std::size_t{1} << 20;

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
        // Should a named pipe have taken the file's place since its type was
        // checked, opening it does not wait, and what was opened is checked.
        errno = 0;
        file_ = openWithoutWaiting(path);
        if (!file_) {
            throwSystemError(path, errno);
        }
        const std::optional<OpenFileStatus> opened = statusOf(file_.get());
        if (!opened) {
            throwSystemError(path, errno);
        }
        requireRegular(path, opened->type);
        requireWithinSizeLimit(path, opened->size);
        reportedSize_ = opened->size;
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

QuizError cannotRead(std::string_view name, const std::string& reason) {
    return {ErrorKind::FileOpen,
            "The quiz file \"" + std::string(name) + "\" could not be read: " + reason + "."};
}

void throwCannotRead(const fs::path& path, const std::string& reason) {
    throw cannotRead(pathText(path), reason);
}

void requireWithinSizeLimit(std::string_view name, std::uintmax_t size) {
    if (size > QuizFileSizeLimit) {
        throw cannotRead(name, "it holds " + std::to_string(size) + " bytes (" + mebibytes(size) +
                                   "), more than the limit of " + limitText());
    }
}

void requireWithinSizeLimit(const fs::path& path, std::uintmax_t size) {
    requireWithinSizeLimit(std::string_view(pathText(path)), size);
}

std::string pathText(const std::filesystem::path& path) {
    std::error_code error;
    const fs::path full = fs::absolute(path, error);
    return utf8Path(error ? path : full);
}

fs::path quizFolderOf(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error).lexically_normal();
    if (!absolute.has_filename()) {
        absolute = absolute.parent_path(); // "rivers/" names the folder "rivers"
    }
    const fs::file_status status = fs::status(absolute, error);
    const std::string name = utf8Path(absolute.filename());
    if ((error || !fs::exists(status)) &&
        (sameIgnoringCase(name, QuestionsFile) || sameIgnoringCase(name, AnswersFile)) &&
        quizFileIn(absolute.parent_path(), name) != absolute) {
        return absolute.parent_path(); // "questions.txt" where Windows would find "Questions.TXT"
    }
    if (error || !fs::exists(status)) {
        throw QuizError(ErrorKind::FileOpen,
                        "There is no quiz at \"" + pathText(absolute) +
                            "\": " + (error ? error.message() : "no such file or folder") + ".");
    }
    return fs::is_directory(status) ? absolute : absolute.parent_path();
}

fs::path quizFileIn(const fs::path& folder, std::string_view name) {
    fs::path exact = folder / name;
    std::error_code error;
    if (fs::exists(fs::symlink_status(exact, error))) {
        return exact;
    }
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end;
         !error && it != end; it.increment(error)) {
        const fs::path found = it->path().filename();
        if (sameIgnoringCase(utf8Path(found), name)) {
            return folder / found;
        }
    }
    return exact;
}

std::string readQuizBytes(const std::filesystem::path& path) {
    OpenQuizFile file(path);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(file.reportedSize()));
    std::vector<char> chunk(ChunkSize);
    while (const std::size_t got = file.read(chunk)) {
        bytes.append(chunk.data(), got);
    }
    return bytes;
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
