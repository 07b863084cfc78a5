// Puts the program's own quiz into the page as the program puts a teacher's
// quiz into it (shell/webpage.h): its files' bytes, the window in its start
// state and the caption. Run by the page's build, under node.
//
// Usage: pellucor_write_page PAGE_IN PAGE_OUT QUESTIONS ANSWERS

#include "shell/webpage.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

std::optional<std::string> readAll(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::string bytes;
    char chunk[65536];
    while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, file)) {
        bytes.append(chunk, got);
    }
    std::fclose(file);
    return bytes;
}

bool writeAll(const char* path, const std::string& bytes) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: pellucor_write_page PAGE_IN PAGE_OUT QUESTIONS ANSWERS\n");
        return 2;
    }
    const std::optional<std::string> page = readAll(argv[1]);
    const std::optional<std::string> questions = readAll(argv[3]);
    const std::optional<std::string> answers = readAll(argv[4]);
    if (!page || !questions || !answers) {
        std::fprintf(stderr, "pellucor_write_page: a file could not be read\n");
        return 1;
    }
    const std::optional<std::string> written =
        shell::withPageQuiz(*page, shell::pageSource("", *questions, *answers));
    if (!written || !writeAll(argv[2], *written)) {
        std::fprintf(stderr, "pellucor_write_page: %s holds no quiz, or %s could not be written\n",
                     argv[1], argv[2]);
        return 1;
    }
    return 0;
}
