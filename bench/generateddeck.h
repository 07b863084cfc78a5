#pragma once

// Quiz files made up for the benchmarks: fields of about 100 bytes of
// ordinary words, a third of them quoted with commas inside, answers ending
// in a reference in brackets. Some words are not ASCII; in Windows-1252 they
// are the single bytes of that code page, which are not valid UTF-8.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace bench {

enum class FileEncoding { Utf8, Windows1252 };

struct Word {
    std::string_view utf8;
    std::string_view windows1252;
};

// Most words are ASCII, as in most quiz files; one word in sixteen or so is
// one of these others.
inline constexpr Word PlainWords[] = {
    {"the", "the"},         {"which", "which"},       {"capital", "capital"},
    {"river", "river"},     {"first", "first"},       {"century", "century"},
    {"island", "island"},   {"named", "named"},       {"after", "after"},
    {"famous", "famous"},   {"written", "written"},   {"by", "by"},
    {"planet", "planet"},   {"largest", "largest"},   {"in", "in"},
    {"of", "of"},           {"what", "what"},         {"year", "year"},
    {"painter", "painter"}, {"composer", "composer"}, {"mountain", "mountain"},
    {"Paulo", "Paulo"},     {"city", "city"},         {"ocean", "ocean"},
};
inline constexpr Word OtherWords[] = {
    {"café", "caf\xE9"},
    {"naïve", "na\xEFve"},
    {"Zürich", "Z\xFCrich"},
    {"São", "S\xE3o"},
    {"Málaga", "M\xE1laga"},
    {"façade", "fa\xE7"
               "ade"},
    {"“Ode”", "\x93Ode\x94"},
    {"1914–1918", "1914\x96"
                  "1918"},
    {"Brontë", "Bront\xEB"},
    {"€5", "\x80"
           "5"},
};

// One field of about `length` bytes (in UTF-8), with no line break in it.
inline std::string fieldText(std::mt19937& random, FileEncoding encoding, std::size_t length,
                             bool withCommas) {
    std::uniform_int_distribution<std::size_t> pickPlain(0, std::size(PlainWords) - 1);
    std::uniform_int_distribution<std::size_t> pickOther(0, std::size(OtherWords) - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::string text;
    std::size_t utf8Length = 0;
    while (utf8Length < length) {
        if (!text.empty()) {
            const bool comma = withCommas && percent(random) < 15;
            text += comma ? ", " : " ";
            utf8Length += comma ? 2 : 1;
        }
        const Word& word =
            percent(random) < 6 ? OtherWords[pickOther(random)] : PlainWords[pickPlain(random)];
        text += encoding == FileEncoding::Utf8 ? word.utf8 : word.windows1252;
        utf8Length += word.utf8.size();
    }
    return text;
}

// `count` fields, one a line; every third one quoted, with commas inside.
// Answers carry a reference: "... (Book 12, page 3)".
inline std::string quizFileText(int count, FileEncoding encoding, bool answers, unsigned seed = 1) {
    std::mt19937 random(seed);
    const std::string_view lineEnd = encoding == FileEncoding::Utf8 ? "\n" : "\r\n";
    std::string text;
    for (int i = 0; i < count; ++i) {
        const bool quoted = i % 3 == 0;
        std::string field = fieldText(random, encoding, answers ? 80 : 100, quoted);
        if (answers) {
            field += " (Book " + std::to_string(i % 40 + 1) + (quoted ? ", page " : " page ") +
                     std::to_string(i % 300 + 1) + ")";
        }
        if (quoted) {
            text += '"';
            text += field;
            text += '"';
        } else {
            text += field;
        }
        text += lineEnd;
    }
    return text;
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// questions.txt and answers.txt of `count` entries each in `directory`.
inline void writeDeck(const std::filesystem::path& directory, int count, FileEncoding encoding) {
    std::filesystem::create_directories(directory);
    writeFile(directory / "questions.txt", quizFileText(count, encoding, false, 1));
    writeFile(directory / "answers.txt", quizFileText(count, encoding, true, 2));
}

// A private directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pellucor-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary directory");
        }
        path_ = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace bench
