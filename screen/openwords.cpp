#include "openwords.h"

#include "quiz/filenames.h"

namespace screen::openwords {

std::string quizFilesType(std::string_view between) {
    return std::string(QuizFiles) + " (" + std::string(quiz::QuestionsFile) + std::string(between) +
           std::string(quiz::AnswersFile) + ")";
}

std::string prompt() {
    return "A quiz is a folder that holds " + std::string(quiz::QuestionsFile) + " and " +
           std::string(quiz::AnswersFile) +
           ". Choose the folder, or both files; or drop either on the page.";
}

} // namespace screen::openwords
