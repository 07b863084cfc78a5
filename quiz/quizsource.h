#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// How every quiz comes in, whoever hands it over: the bytes of its files and
// the names the user knows them by. The desktop reads them from disk here;
// the web page hands over the bytes of the files the user chose. From then
// on a quiz is read, checked, shown and saved from these bytes alone.
namespace quiz {

// One file of a quiz, as it came in.
struct QuizFile {
    std::string
        name; // as reports name it: "/home/ann/rivers/questions.txt", "rivers/questions.txt"
    std::string bytes; // as they lie on disk

    bool operator==(const QuizFile&) const = default;
};

// A quiz as it came in: a folder's two files, or one table.
struct QuizSource {
    // The name the caption shows, "rivers"; empty for the program's own quiz.
    std::string title;
    // questions.txt then answers.txt; or one table, a row a question.
    std::vector<QuizFile> files;
    // The folder on disk that holds it: where its own cues are looked for,
    // where an Open dialog starts. Empty where there is none.
    std::filesystem::path folder;

    bool isTable() const { return files.size() == 1; }
    bool operator==(const QuizSource&) const = default;
};

// Whether a file of this name is read as a table: a .csv or .tsv file.
bool hasTableName(std::string_view name);

// Whether a file of this name may be read as a table, before its bytes are
// seen: one of hasTableName, or a .txt file other than the two quiz files.
bool mayBeTableFile(std::string_view name);

// Whether a file of this name, holding these bytes, is read as a table: one
// of hasTableName, or a .txt file (other than the two quiz files) whose lines
// are tab-separated, as a spreadsheet saves "Text (tab-delimited)".
bool isTableFile(std::string_view name, std::string_view bytes);

// How a quiz file that an editor may be saving in place (cut short, then
// written) is read: again, until it has held still for `still`, at most
// `tries` times; a file that never does is refused as being written. So the
// reading waits (tries - 1) * still at the most, and not at all for a file
// that was last written longer than `still` ago.
struct Settling {
    std::chrono::milliseconds still{50};
    int tries = 6;
    std::function<std::filesystem::file_time_type()> now = [] {
        return std::filesystem::file_time_type::clock::now();
    };
    std::function<void(std::chrono::milliseconds)> wait = [](std::chrono::milliseconds time) {
        std::this_thread::sleep_for(time);
    };
};

// Reads the quiz that `path` stands for, each file once: a table file, or
// else the quiz folder it is or lies in (quizFolderOf), whose questions file
// is read before its answers file. Throws QuizError(FileOpen) as
// readQuizFile does, naming the file in full, and as being written when a
// file does not hold still (`settling`). `programDirectory`: where the
// program's own quiz lies, which the caption does not name. A relative
// `path` is read as it is, from the current directory, however deep that is.
// The table at `path`, read once, named in full: none when `path` is no
// table (isTableFile), such as a folder or one of the two quiz files.
std::optional<QuizFile> readTableAt(const std::filesystem::path& path,
                                    const Settling& settling = {});

QuizSource readSource(const std::filesystem::path& path,
                      const std::filesystem::path& programDirectory, const Settling& settling = {});

// The bytes of the quiz file at `path`, refused as readQuizFile refuses a
// file: only a regular file within QuizFileSizeLimit, and nothing waits on
// it; read until it holds still, as `settling` says, or refused as being
// written.
std::string readQuizBytes(const std::filesystem::path& path, const Settling& settling = {});

} // namespace quiz
