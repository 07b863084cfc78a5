#include "quizsource.h"

#include "filenames.h"
#include "quizdeck.h"
#include "quizerror.h"
#include "quizfile.h"
#include "systemfile.h"
#include "text.h"
#include "textcodec.h"

#include <system_error>

namespace quiz {

namespace {

namespace fs = std::filesystem;

// How many lines of a .txt file decide whether it is a table.
constexpr int LinesToDecide = 50;

std::string_view extensionOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.find_last_of("/\\");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return name.substr(dot);
}

bool isQuizFileName(std::string_view name) {
    const std::string_view base = baseName(name);
    return sameIgnoringCase(base, QuestionsFile) || sameIgnoringCase(base, AnswersFile);
}

// Whether three in four of the first lines with text in them hold a tab.
bool tabSeparated(std::string_view bytes) {
    const DecodedText text = decodeQuizText(bytes);
    const TextLines lines(text.utf8);
    int withText = 0;
    int withTab = 0;
    for (int number = 1; number <= lines.count() && withText < LinesToDecide; ++number) {
        const std::string_view line = lines.line(number);
        if (!trimBlanks(line).empty()) {
            ++withText;
            withTab += line.find('\t') != std::string_view::npos ? 1 : 0;
        }
    }
    return withText > 0 && withTab * 4 >= withText * 3;
}

QuizFile fileAt(const fs::path& path, const Settling& settling) {
    return {pathText(path), readQuizBytes(path, settling)};
}

// `path` in full where the current directory can be found, for the caption
// and an Open dialog; else as it is.
fs::path fullPath(const fs::path& path) {
    std::error_code error;
    fs::path full = absolutePath(path, error);
    if (!full.has_filename() && full.has_relative_path()) {
        full = full.parent_path(); // "/quizzes/rivers/." is the folder "rivers"
    }
    return error ? path : full;
}

// The error of a file the user named that is no quiz, in the folder of
// which no quiz could be read either, for `failure`.
QuizError notAQuiz(const fs::path& file, const QuizError& failure) {
    return {ErrorKind::FileOpen,
            "\"" + pathText(file) + "\" is not a quiz, nor in a folder that holds one: a quiz is " +
                "a folder with " + std::string(QuestionsFile) + " and " + std::string(AnswersFile) +
                ", a file in it, or a table (.csv, .tsv, or .txt " + "with tabs). " +
                failure.what()};
}

} // namespace

bool hasTableName(std::string_view name) {
    const std::string_view extension = extensionOf(name);
    return sameIgnoringCase(extension, ".csv") || sameIgnoringCase(extension, ".tsv");
}

bool mayBeTableFile(std::string_view name) {
    return hasTableName(name) ||
           (sameIgnoringCase(extensionOf(name), ".txt") && !isQuizFileName(name));
}

bool isTableFile(std::string_view name, std::string_view bytes) {
    return mayBeTableFile(name) && (hasTableName(name) || tabSeparated(bytes));
}

std::optional<QuizFile> readTableAt(const fs::path& path, const Settling& settling) {
    std::error_code error;
    const std::string name = utf8Path(path.filename());
    if (!path.has_filename() || !mayBeTableFile(name) || !fs::is_regular_file(path, error)) {
        return std::nullopt;
    }
    QuizFile file = fileAt(path, settling);
    if (!isTableFile(name, file.bytes)) {
        return std::nullopt;
    }
    return file;
}

QuizSource readSource(const fs::path& path, const fs::path& programDirectory,
                      const Settling& settling) {
    std::error_code error;
    const fs::path given = normalPath(path);
    const std::string name = utf8Path(given.filename());
    const bool otherFile =
        given.has_filename() && !isQuizFileName(name) && fs::is_regular_file(given, error);
    if (otherFile) {
        if (std::optional<QuizFile> table = readTableAt(given, settling)) {
            const fs::path full = fullPath(given);
            return {utf8Path(full.stem()), {std::move(*table)}, full.parent_path()};
        }
    }
    const fs::path folder = quizFolderOf(path);
    std::vector<QuizFile> files;
    try {
        files.push_back(fileAt(quizFileIn(folder, QuestionsFile), settling));
        if (files[0].bytes.size() > static_cast<std::size_t>(DeckCapacity)) {
            (void)readDeckFile(files[0]); // too many entries is refused before the answers
        }
        files.push_back(fileAt(quizFileIn(folder, AnswersFile), settling));
    } catch (const QuizError& failure) {
        if (!otherFile || failure.kind() != ErrorKind::FileOpen) {
            throw;
        }
        throw notAQuiz(given, failure); // "photo.jpg", not the questions.txt beside it
    }
    const bool own = fs::equivalent(folder, programDirectory, error);
    fs::path full = fullPath(folder);
    return {own ? std::string() : utf8Path(full.filename()), std::move(files), std::move(full)};
}

} // namespace quiz
