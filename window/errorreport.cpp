/*
 * Turns any exception into a modal critical message box. Its heading names a quiz error's kind,
 * running out of memory, or a general failure, checked in that order. Its body gives what()
 * followed by what happens next.
 */
#include "errorreport.h"

#include "quizerror.h"

#include <QMessageBox>
#include <new>

QString errorReportHeading(const std::exception& error) {
    if (const auto* quizError = dynamic_cast<const quiz::QuizError*>(&error)) {
        const std::string_view kind = quiz::kindText(quizError->kind());
        // The kind text with a full stop added.
        return QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size())) + '.';
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return "Pellucor ran out of memory.";
    }
    return "Pellucor met an unexpected error.";
}

QString errorReportBody(const std::exception& error, AfterReport after) {
    const QString what = QString::fromStdString(error.what());
    // A blank line sets the outcome apart from the error's own text.
    return what + (after == AfterReport::Close ? "\n\nPellucor will now close."
                                               : "\n\nThe quiz on show stays.");
}

void showErrorReport(const std::exception& error, AfterReport after, QWidget* parent) {
    QMessageBox box(QMessageBox::Critical, "Pellucor", errorReportHeading(error), QMessageBox::Ok,
                    parent);
    box.setInformativeText(errorReportBody(error, after));
    box.exec();
}
