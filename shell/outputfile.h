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
    // `path` as given; "-" is standard output, and /dev/stdout, /dev/fd/N
    // and /proc/self/fd/N are the program's own descriptors. Other symbolic
    // links are followed to the file they lead to. Throws OutputError for a
    // folder, and for what is neither a file, a FIFO nor a character device.
    explicit OutputFile(std::filesystem::path path);

    // The file that gets the bytes: the given path with its links followed,
    // or as given for a descriptor; empty for standard output.
    const std::filesystem::path& target() const { return target_; }

    // The file quoted as messages name it: "page.html", or
    // "page.html" (a link to "/srv/rivers.html").
    std::string name() const;

    // Writes `bytes`. A file, new or not, is written into a temporary file
    // of a name of its own beside it, which then takes its place, with the
    // mode (and where the user may set them, the owner and group), the
    // extended attributes and the ACLs of the file it replaces; where those
    // cannot all be given to a new file, the file is written in place. The
    // temporary file is removed on any error, and when SIGINT, SIGTERM or
    // SIGHUP ends the program. A descriptor, a FIFO or a character device is
    // written in place, a descriptor where it stands (at its end where it
    // appends). Throws OutputError; a file is then left as it was.
    void write(std::string_view bytes) const;

private:
    enum class Kind { Descriptor, Stream, File };

    std::filesystem::path given_;
    std::filesystem::path target_;
    Kind kind_ = Kind::File;
    int descriptor_ = -1; // for a Descriptor
};

// A path in double quotes, as messages name files.
std::string quoted(const std::filesystem::path& path);

} // namespace shell
