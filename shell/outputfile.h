#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// A file the program writes, treated as a careful command-line tool treats
// its output: a file is replaced whole or not at all, a link is followed,
// and a stream is written where it stands.
namespace shell {

// Why a file could not be written: a sentence that names the file.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the bytes go, found before any of them is written.
class OutputFile {
public:
    // `path` as given; "-" is standard output. Symbolic links are followed
    // to the file they lead to. Throws OutputError for a folder, and for
    // what is neither a file, a FIFO nor a character device.
    explicit OutputFile(std::filesystem::path path);

    // The file that gets the bytes: the given path with its links followed;
    // empty for standard output.
    const std::filesystem::path& target() const { return target_; }

    // The file quoted as messages name it: "page.html", or
    // "page.html" (a link to "/srv/rivers.html").
    std::string name() const;

    // Writes `bytes`. A file, new or not, is written into a temporary file
    // beside it, TARGET.part, which then takes its place, with the mode (and
    // where the user may set them, the owner and group) of the file it
    // replaces. A FIFO, a character device or standard output is written in
    // place. Throws OutputError; a file is then left as it was.
    void write(std::string_view bytes) const;

private:
    enum class Kind { StandardOutput, Stream, File };

    std::filesystem::path given_;
    std::filesystem::path target_;
    Kind kind_ = Kind::File;
};

// A path in double quotes, as messages name files.
std::string quoted(const std::filesystem::path& path);

} // namespace shell
