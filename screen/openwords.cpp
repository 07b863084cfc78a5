#include "openwords.h"

#include "quiz/filenames.h"

namespace screen::openwords {

std::string quizFilesType(std::string_view between) {
    const std::string gap(between);
    return std::string(QuizFiles) + " (" + std::string(quiz::QuestionsFile) + gap +
           std::string(quiz::AnswersFile) + gap + "*.csv" + gap + "*.tsv)";
}

namespace {

std::string whatAQuizIs() {
    return "A quiz is a folder that holds " + std::string(quiz::QuestionsFile) + " and " +
           std::string(quiz::AnswersFile) +
           ", or a table saved from a spreadsheet (.csv or .tsv), a row a question.";
}

} // namespace

std::string prompt() {
    return whatAQuizIs() + " Choose the folder, both files or the table; or drop them on the page.";
}

std::string filesPrompt() {
    return whatAQuizIs() + " Choose both files, or the table.";
}

} // namespace screen::openwords
