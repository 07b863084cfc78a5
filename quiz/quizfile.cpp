#include "quizfile.h"

#include "fieldscanner.h"
#include "filenames.h"
#include "quizdeck.h"
#include "quizerror.h"
#include "quizsource.h"
#include "systemfile.h"
#include "text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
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

// Where the system shows its own state as files (/proc/self/environ, say):
// none of them is a saved quiz, and what they hold is not the user's to share.
constexpr std::array<std::string_view, 3> StateFolders = {"/proc", "/sys", "/dev"};

// The state folder that the file at `path`, its links followed, lies in; none
// where it lies elsewhere, or where that cannot be said (the file system's
// own kind is checked too, once it is open).
std::optional<std::string> stateFolderOf(const fs::path& path, fs::path& resolved) {
#ifdef _WIN32
    (void)path;
    (void)resolved;
#else
    std::error_code error;
    resolved = fs::canonical(path, error);
    if (error) {
        return std::nullopt;
    }
    const std::string text = resolved.string();
    for (const std::string_view folder : StateFolders) {
        if (text.starts_with(folder) &&
            (text.size() == folder.size() || text[folder.size()] == '/')) {
            return std::string(folder);
        }
    }
#endif
    return std::nullopt;
}

// Refuses a file that lies where the system shows its own state.
void requireSavedFile(const fs::path& path, std::FILE* file) {
    fs::path resolved;
    std::optional<std::string> state = stateFolderOf(path, resolved);
    if (!state) {
        state = systemStateFileSystem(file);
    }
    if (!state) {
        return;
    }
    const std::string shown = utf8Path(resolved);
    const std::string leadsTo = !resolved.empty() && shown != pathText(path)
                                    ? "it leads to \"" + shown + "\", which is"
                                    : "it is";
    throwCannotRead(path, leadsTo + " no saved file but the system's own state, in " + *state +
                              "; a quiz is read only from a file that was saved");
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
        requireSavedFile(path, file_.get());
        requireWithinSizeLimit(path, opened->size);
        reportedSize_ = opened->size;
    }

    // The size the system reports, which may be wrong (0 for files under /proc).
    std::uintmax_t reportedSize() const { return reportedSize_; }

    // Its size and when it was last written, as they are now.
    OpenFileStatus status() const {
        errno = 0;
        const std::optional<OpenFileStatus> now = statusOf(file_.get());
        if (!now) {
            throwSystemError(path_, errno);
        }
        return *now;
    }

    // Back to its start, to be read again.
    void rewind() {
        std::rewind(file_.get());
        read_ = 0;
    }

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
    const fs::path full = absolutePath(path, error);
    return utf8Path(error ? path : full);
}

fs::path normalPath(const fs::path& path) {
    const fs::path::string_type& text = path.native();
    const auto separator = [](fs::path::value_type c) { return c == '/' || c == '\\'; };
    const bool deviceOrShare = text.size() > 1 && separator(text[0]) && separator(text[1]);
    return deviceOrShare ? path : path.lexically_normal();
}

// Kept as given, relative or not, for opening: a folder deeper than the
// longest path the system takes whole still opens from inside it.
fs::path quizFolderOf(const fs::path& path) {
    std::error_code error;
    fs::path folder = normalPath(path);
    if (!folder.has_filename() && folder.has_relative_path()) {
        folder = folder.parent_path(); // "rivers/" names the folder "rivers"
    }
    const fs::file_status status = fs::status(folder, error);
    fs::path parent = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
    const std::string name = utf8Path(folder.filename());
    if ((error || !fs::exists(status)) &&
        (sameIgnoringCase(name, QuestionsFile) || sameIgnoringCase(name, AnswersFile)) &&
        quizFileIn(parent, name) != parent / name) {
        return parent; // "questions.txt" where Windows would find "Questions.TXT"
    }
    if (error || !fs::exists(status)) {
        throw QuizError(ErrorKind::FileOpen,
                        "There is no quiz at \"" + pathText(folder) +
                            "\": " + (error ? error.message() : "no such file or folder") + ".");
    }
    return fs::is_directory(status) ? folder : parent;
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

// Whether a file last written at `modified` may still be being written, at
// `now`: written less than `still` ago. One stamped further ahead than a
// clock between machines may differ is taken as it is.
bool mayBeBeingWritten(fs::file_time_type modified, fs::file_time_type now,
                       std::chrono::milliseconds still) {
    constexpr std::chrono::seconds ClockSkew{2};
    const auto age = now - modified;
    return age < still && age > -ClockSkew;
}

std::string readQuizBytes(const std::filesystem::path& path, const Settling& settling) {
    OpenQuizFile file(path);
    std::vector<char> chunk(ChunkSize);
    for (int attempt = 1;; ++attempt) {
        const OpenFileStatus before = file.status();
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(before.size));
        while (const std::size_t got = file.read(chunk)) {
            bytes.append(chunk.data(), got);
        }
        const OpenFileStatus after = file.status();
        const fs::file_time_type now = settling.now();
        if (before == after && !mayBeBeingWritten(after.modified, now, settling.still)) {
            return bytes;
        }
        if (attempt >= settling.tries) {
            throwCannotRead(path, "it is being written, and changed while it was read; read it "
                                  "again when it is saved");
        }
        const auto age =
            std::chrono::duration_cast<std::chrono::milliseconds>(now - after.modified);
        settling.wait(
            std::clamp(settling.still - age, std::chrono::milliseconds{1}, settling.still));
        file.rewind();
    }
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
