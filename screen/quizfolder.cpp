#include "quizfolder.h"

#include "look.h"

#include "quiz/quizfile.h"
#include "quiz/text.h"

#include <system_error>

namespace screen {

namespace fs = std::filesystem;

LoadedQuiz loadQuiz(const fs::path& path) {
    fs::path folder = quiz::quizFolderOf(path);
    quiz::QuizContents contents = quiz::readQuiz(folder);
    check::CheckReport report = check::checkQuiz(contents);
    return {quiz::deckOf(std::move(contents)), std::move(folder), std::move(report)};
}

bool isProgramsOwnQuiz(const fs::path& folder, const fs::path& programDirectory) {
    std::error_code error;
    return fs::equivalent(folder, programDirectory, error);
}

std::string quizCaption(const fs::path& folder, bool programsOwn) {
    const std::string title(look::ProgramTitle);
    return programsOwn ? title : quiz::utf8Path(folder.filename()) + " \u2014 " + title;
}

std::string webPageFileName(const std::filesystem::path& folder, bool programsOwn) {
    if (programsOwn || !folder.has_filename()) {
        return std::string(WebPageName);
    }
    return quiz::utf8Path(folder.filename()) + ".html";
}

} // namespace screen
