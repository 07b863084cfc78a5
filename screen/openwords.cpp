/*
 * Builds the words of the Open and Save dialogs: the label for the quiz file type, the two prompts
 * that say what a quiz is, and the path Save Quiz As writes to. savedPath works from a typed name
 * and the chosen SavedType, adding, keeping or dropping the name's ending by comparing it with the
 * patterns in SavedTypes.
 */
#include "openwords.h"

#include "quiz/filenames.h"
#include "quiz/text.h"

#include <algorithm>

namespace screen::openwords {

std::string quizFilesType(std::string_view between) {
    const std::string gap(between);
    return std::string(QuizFiles) + " (" + std::string(quiz::QuestionsFile) + gap +
           std::string(quiz::AnswersFile) + gap + "*.csv" + gap + "*.tsv)";
}

std::filesystem::path savedPath(const std::filesystem::path& named, const SavedType& chosen) {
    const std::string ending = quiz::utf8Path(named.extension());
    // The folder form's pattern "*" leaves an empty ending here.
    const std::string_view chosenEnding = chosen.pattern.substr(1); // "*.csv": ".csv"
    std::filesystem::path path = named;
    // A name that already has an ending keeps it, even one that differs from the form's:
    // "rivers.tsv" typed with the CSV form stays "rivers.tsv".
    if (ending.empty() && !chosenEnding.empty()) {
        path += std::string(chosenEnding); // ASCII: the same on every system
    } else if (chosenEnding.empty() &&
               std::any_of(SavedTypes.begin(), SavedTypes.end(), [&](const SavedType& type) {
                   // The size test skips the folder form's bare "*", and the comparison ignores
                   // case, so "Rivers.CSV" typed with the folder form becomes "Rivers".
                   return type.pattern.size() > 1 &&
                          quiz::sameIgnoringCase(type.pattern.substr(1), ending);
               })) {
        // An ending that no form uses, ".old" say, is left as part of the folder's name.
        path.replace_extension();
    }
    return path;
}

namespace {

// Shared opening of both prompts, so that they describe a quiz in the same words.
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
