#include "quizfolder.h"

#include "quiz/quizerror.h"
#include "quiz/quizfile.h"

#include <system_error>

namespace screen {

namespace fs = std::filesystem;

fs::path quizFolderOf(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error).lexically_normal();
    if (!absolute.has_filename()) {
        absolute = absolute.parent_path(); // "rivers/" names the folder "rivers"
    }
    const fs::file_status status = fs::status(absolute, error);
    if (error || !fs::exists(status)) {
        throw quiz::QuizError(quiz::ErrorKind::FileOpen,
                              "There is no quiz at \"" + quiz::pathText(absolute) + "\": " +
                                  (error ? error.message() : "no such file or folder") + ".");
    }
    return fs::is_directory(status) ? absolute : absolute.parent_path();
}

LoadedQuiz loadQuiz(const fs::path& path) {
    fs::path folder = quizFolderOf(path);
    quiz::QuizDeck deck = quiz::loadDeck(folder);
    return {std::move(deck), std::move(folder)};
}

bool isProgramsOwnQuiz(const fs::path& folder, const fs::path& programDirectory) {
    std::error_code error;
    return fs::equivalent(folder, programDirectory, error);
}

std::string quizCaption(const fs::path& folder, bool programsOwn) {
    if (programsOwn) {
        return "Pellucor";
    }
    const std::u8string name = folder.filename().u8string();
    return std::string(name.begin(), name.end()) + " \u2014 Pellucor";
}

} // namespace screen
