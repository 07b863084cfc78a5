#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

// A fresh directory for quiz files, the test's own (no one else's of the
// same name is taken over, and others cannot look in), removed again at the
// end of the test.
class QuizDirectory {
public:
    QuizDirectory() {
        std::random_device random;
        do {
            path_ = std::filesystem::temp_directory_path() /
                    ("pellucor-test-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }
    ~QuizDirectory() { std::filesystem::remove_all(path_); }
    QuizDirectory(const QuizDirectory&) = delete;
    QuizDirectory& operator=(const QuizDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::filesystem::path write(const std::string& name, std::string_view bytes) const {
        const std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::filesystem::path path_;
};

// `count` lines "<prefix>1", "<prefix>2", ..., each ending with a line break.
inline std::string numberedLines(int count, std::string_view prefix) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text.append(prefix).append(std::to_string(i)).append("\n");
    }
    return text;
}
