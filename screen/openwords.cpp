#include "openwords.h"

#include "quiz/filenames.h"

namespace screen::openwords {

std::string quizFilesType(std::string_view between) {
    return std::string(QuizFiles) + " (" + std::string(quiz::QuestionsFile) + std::string(between) +
           std::string(quiz::AnswersFile) + ")";
}

namespace {

std::string whatAQuizIs() {
    return "A quiz is a folder that holds " + std::string(quiz::QuestionsFile) + " and " +
           std::string(quiz::AnswersFile) + ".";
}

} // namespace

std::string prompt() {
    return whatAQuizIs() + " Choose the folder, or both files; or drop either on the page.";
}

std::string filesPrompt() {
    return whatAQuizIs() + " Choose both files.";
}

} // namespace screen::openwords
