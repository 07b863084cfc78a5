#include "quizsource.h"

#include "filenames.h"
#include "quizdeck.h"
#include "quizfile.h"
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

std::string_view baseName(std::string_view name) {
    const std::size_t slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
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

QuizFile fileAt(const fs::path& path) {
    return {pathText(path), readQuizBytes(path)};
}

} // namespace

bool hasTableName(std::string_view name) {
    const std::string_view extension = extensionOf(name);
    return sameIgnoringCase(extension, ".csv") || sameIgnoringCase(extension, ".tsv");
}

bool isTableFile(std::string_view name, std::string_view bytes) {
    if (hasTableName(name)) {
        return true;
    }
    return sameIgnoringCase(extensionOf(name), ".txt") && !isQuizFileName(name) &&
           tabSeparated(bytes);
}

QuizSource readSource(const fs::path& path, const fs::path& programDirectory) {
    std::error_code error;
    const fs::path given = fs::absolute(path, error).lexically_normal();
    const std::string name = utf8Path(given.filename());
    if (!error && given.has_filename() && !isQuizFileName(name) &&
        fs::is_regular_file(given, error)) {
        if (hasTableName(name)) {
            return {utf8Path(given.stem()), {fileAt(given)}, given.parent_path()};
        }
        if (sameIgnoringCase(extensionOf(name), ".txt")) {
            QuizFile file = fileAt(given);
            if (isTableFile(name, file.bytes)) {
                return {utf8Path(given.stem()), {std::move(file)}, given.parent_path()};
            }
        }
    }
    fs::path folder = quizFolderOf(path);
    QuizFile questions = fileAt(quizFileIn(folder, QuestionsFile));
    if (questions.bytes.size() > static_cast<std::size_t>(DeckCapacity)) {
        (void)readDeckFile(questions); // one with too many entries is refused before the answers
    }
    QuizFile answers = fileAt(quizFileIn(folder, AnswersFile));
    const bool own = fs::equivalent(folder, programDirectory, error);
    return {own ? std::string() : utf8Path(folder.filename()),
            {std::move(questions), std::move(answers)},
            std::move(folder)};
}

} // namespace quiz
