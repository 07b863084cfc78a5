#include "errorreport.h"

#include "quizerror.h"

#include <QMessageBox>

QString errorReportHeading(const quiz::QuizError& error) {
    const std::string_view kind = quiz::kindText(error.kind());
    return QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size())) + '.';
}

QString errorReportBody(const quiz::QuizError& error) {
    return QString::fromStdString(error.what()) + "\n\nPellucor will now close.";
}

void showErrorReport(const quiz::QuizError& error, QWidget* parent) {
    QMessageBox box(QMessageBox::Critical, "Pellucor", errorReportHeading(error), QMessageBox::Ok,
                    parent);
    box.setInformativeText(errorReportBody(error));
    box.exec();
}
