/*
 * Reads a quiz into a deck together with the checker's report on that same reading, and derives
 * the names shown or offered for it: the window caption, the file names for saving, and whether a
 * folder is the program's own. An empty title stands for the program's own quiz throughout.
 */
#include "quizfolder.h"

#include "look.h"

#include "check/checktable.h"
#include "quiz/table.h"
#include "quiz/text.h"

#include <system_error>

namespace screen {

namespace fs = std::filesystem;

LoadedQuiz loadQuiz(quiz::QuizSource source) {
    if (source.isTable()) {
        // A table source reads only its first file, and the checker runs on that same table, so
        // the report matches the deck it goes with.
        const quiz::TableContents table = quiz::readTable(source.files[0]);
        return {quiz::deckOf(table), std::move(source), check::checkTable(table)};
    }
    // A two-file source needs both entries; at() throws std::out_of_range if either is missing.
    quiz::QuizContents contents = quiz::readQuiz(source.files.at(0), source.files.at(1));
    // The report is taken before the contents are moved into the deck.
    check::CheckReport report = check::checkQuiz(contents);
    return {quiz::deckOf(std::move(contents)), std::move(source), std::move(report)};
}

bool isProgramsOwnQuiz(const fs::path& folder, const fs::path& programDirectory) {
    std::error_code error;
    // The error_code overload does not throw: a missing folder, or any failure to compare, gives
    // false.
    return fs::equivalent(folder, programDirectory, error);
}

std::string quizCaption(std::string_view title) {
    const std::string program(look::ProgramTitle);
    return title.empty() ? program : std::string(title) + " \u2014 " + program;
}

std::string quizFileName(std::string_view title) {
    // An empty title gives "quiz.csv".
    return (title.empty() ? std::string("quiz") : std::string(title)) + ".csv";
}

std::string webPageFileName(std::string_view title) {
    return title.empty() ? std::string(WebPageName) : std::string(title) + ".html";
}

} // namespace screen
