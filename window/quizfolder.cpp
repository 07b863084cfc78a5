/*
 * Finds a quiz's folder from a path to that folder or to a file in it, and loads the deck from
 * there. It also names the window after the folder, or simply after the program when the quiz is
 * the program's own.
 */
#include "quizfolder.h"

#include "quizerror.h"
#include "quizfile.h"

#include <QFile>
#include <system_error>

namespace fs = std::filesystem;

fs::path quizFolderOf(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error).lexically_normal();
    if (!absolute.has_filename()) {
        absolute = absolute.parent_path(); // "rivers/" names the folder "rivers"
    }
    const fs::file_status status = fs::status(absolute, error);
    // A failed status check, or a path that is not there, becomes a FileOpen error naming the
    // path.
    if (error || !fs::exists(status)) {
        throw quiz::QuizError(quiz::ErrorKind::FileOpen,
                              "There is no quiz at \"" + quiz::pathText(absolute) + "\": " +
                                  (error ? error.message() : "no such file or folder") + ".");
    }
    // A file stands for the folder that holds it: "rivers/list.txt" gives "rivers".
    return fs::is_directory(status) ? absolute : absolute.parent_path();
}

LoadedQuiz loadQuiz(const fs::path& path) {
    fs::path folder = quizFolderOf(path);
    quiz::QuizDeck deck = quiz::loadDeck(folder);
    return {std::move(deck), std::move(folder)};
}

bool isProgramsOwnQuiz(const fs::path& folder, const fs::path& programDirectory) {
    std::error_code error;
    // An error, as when either path does not exist, counts as not the same folder.
    return fs::equivalent(folder, programDirectory, error);
}

QString quizCaption(const fs::path& folder, bool programsOwn) {
    if (programsOwn) {
        return "Pellucor";
    }
    // An em dash separates the folder's name from the program's.
    return pathText(folder.filename()) + QString::fromUtf8(" \u2014 Pellucor");
}

QString pathText(const fs::path& path) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(path.native().c_str());
#endif
}

fs::path pathOf(const QString& text) {
#ifdef Q_OS_WIN
    return {text.toStdWString()};
#else
    return {QFile::encodeName(text).toStdString()};
#endif
}
