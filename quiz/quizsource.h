#pragma once

#include <filesystem>
#include <string>
#include <string_view>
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

// Whether a file of this name, holding these bytes, is read as a table: one
// of hasTableName, or a .txt file (other than the two quiz files) whose lines
// are tab-separated, as a spreadsheet saves "Text (tab-delimited)".
bool isTableFile(std::string_view name, std::string_view bytes);

// Reads the quiz that `path` stands for, each file once: a table file, or
// else the quiz folder it is or lies in (quizFolderOf), whose questions file
// is read before its answers file. Throws QuizError(FileOpen) as
// readQuizFile does, naming the file in full. `programDirectory`: where the
// program's own quiz lies, which the caption does not name.
QuizSource readSource(const std::filesystem::path& path,
                      const std::filesystem::path& programDirectory);

// The bytes of the quiz file at `path`, refused as readQuizFile refuses a
// file: only a regular file within QuizFileSizeLimit, and nothing waits.
std::string readQuizBytes(const std::filesystem::path& path);

} // namespace quiz
