/*
 * Saves the quiz on show under a new name, in the form that name asks for. An .html name goes to
 * the web page writer. A folder name gets the questions and answers files. Any other name gets one
 * table file. Each path either writes the quiz or returns a report saying nothing was written;
 * after a successful write, the only report is the list of texts the two files had to change.
 * saveQuiz first reads the quiz through withQuizRead and then hands it to writeQuiz.
 */
#include "quizsaving.h"

#include "outputfile.h"
#include "webpage.h"

#include "quiz/filenames.h"
#include "quiz/quizwriting.h"
#include "quiz/text.h"
#include "screen/quizfolder.h"

#include <system_error>

namespace shell {

namespace {

namespace fs = std::filesystem;

// Every failure report ends by saying nothing was written, after the reason that the caught
// exception gave.
screen::Report notSaved(const std::string& body, screen::AfterReport after) {
    return {"The quiz was not saved.", body + "\n\nNothing was written.", after};
}

// A new folder for the two files, or one that holds no quiz yet.
void prepareFolder(const fs::path& out) {
    // status with an error code reports a missing path as not existing instead of throwing, so a
    // new folder name passes on to be made.
    std::error_code error;
    const fs::file_status status = fs::status(out, error);
    if (fs::exists(status) && !fs::is_directory(status)) {
        throw OutputError(quoted(out) +
                          " is a file. A quiz saved as two files goes into a folder: name a new "
                          "folder, or end the name in .csv for a table.");
    }
    // Either of the two files alone makes the folder count as holding a quiz.
    for (const std::string_view name : {quiz::QuestionsFile, quiz::AnswersFile}) {
        if (fs::exists(out / name, error)) {
            throw OutputError(quoted(out) + " holds a quiz already (" + std::string(name) +
                              "), which Pellucor never writes over. Name a new folder.");
        }
    }
    // An existing folder with no quiz in it is kept: create_directory then returns false without
    // setting the error, so only a real failure to make the folder is reported.
    fs::create_directory(out, error);
    if (error) {
        throw OutputError(quoted(out) + " could not be made: " + error.message() + ".");
    }
}

std::vector<std::string> writeTwoFiles(const quiz::TwoFiles& files, const fs::path& out) {
    prepareFolder(out);
    OutputFile(out / quiz::QuestionsFile).write(files.questions);
    OutputFile(out / quiz::AnswersFile).write(files.answers);
    return files.changes;
}

std::optional<screen::Report> changesReport(const std::vector<std::string>& changes) {
    if (changes.empty()) {
        return std::nullopt;
    }
    std::string body = "The two files cannot carry every text as it shows:\n";
    for (const std::string& change : changes) {
        body += "\u2022 " + change + "\n";
    }
    body += "\nA table (.csv) keeps every text as it is.";
    return screen::Report{"The quiz was saved, with changes.", body, screen::AfterReport::KeepQuiz};
}

} // namespace

std::optional<screen::Report> writeQuiz(const fs::path& programDirectory,
                                        const quiz::QuizSource& quiz, const quiz::QuizDeck& deck,
                                        const fs::path& out, screen::AfterReport afterFailure) {
    // The extension is compared without case, so a name ending in .HTML also becomes a web page.
    // That writer catches and reports its own failures, which is why this call sits outside the
    // try.
    if (quiz::sameIgnoringCase(quiz::utf8Path(out.extension()), ".html")) {
        return writeWebPage(programDirectory, quiz, out, afterFailure);
    }
    try {
        const std::vector<quiz::QuizRow> rows = quiz::rowsOf(deck);
        const quiz::SavedForm form = quiz::savedFormOf(quiz::utf8Path(out.filename()));
        if (form == quiz::SavedForm::TwoFiles) {
            return changesReport(writeTwoFiles(quiz::twoFilesText(rows), out));
        }
        const OutputFile output(out);
        // An empty target is standard output. Otherwise a table that is the same file as one the
        // quiz came from is refused before anything is written.
        if (!output.target().empty() && isReadFrom(output.target(), quiz)) {
            throw OutputError(output.name() +
                              " is the file this quiz was read from, which Pellucor never "
                              "writes over. Choose another name.");
        }
        output.write(quiz::tableText(rows, form));
    } catch (const std::exception& error) {
        return notSaved(error.what(), afterFailure);
    }
    return std::nullopt;
}

std::optional<screen::Report> saveQuiz(const fs::path& programDirectory,
                                       const std::optional<fs::path>& quiz, const fs::path& out,
                                       screen::AfterReport afterFailure) {
    return withQuizRead(programDirectory, quiz, afterFailure, "Nothing was written.",
                        [&](const screen::LoadedQuiz& read) {
                            return writeQuiz(programDirectory, read.source, read.deck, out,
                                             afterFailure);
                        });
}

} // namespace shell
