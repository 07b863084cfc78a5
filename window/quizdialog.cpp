#include "quizdialog.h"

#include "qtpath.h"

#include "quiz/filenames.h"
#include "screen/look.h"
#include "screen/openwords.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

namespace openwords = screen::openwords;

bool isQuizFolder(const QString& path) {
    return QFileInfo(path).isDir() &&
           QFileInfo(path + "/" + QString::fromUtf8(quiz::QuestionsFile)).isFile();
}

// The quiz files by their names, then any text file.
QString fileTypes() {
    return QString::fromStdString(openwords::quizFilesType(" ")) + ";;" +
           QString::fromUtf8(openwords::TextFiles) + " (*.txt)";
}

// Qt's own dialog takes a quiz folder as it takes a file, where it would
// otherwise only go into the folder. The desktop's own dialog, where there
// is one, offers the quiz files.
class QuizDialog : public QFileDialog {
public:
    QuizDialog(QWidget* parent, const QString& folder)
        : QFileDialog(parent,
                      QString::fromUtf8(screen::look::dialogTitle(screen::look::Dialog::OpenQuiz)),
                      folder, fileTypes()) {
        setFileMode(QFileDialog::ExistingFile);
    }

protected:
    void accept() override {
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1 && isQuizFolder(chosen.first())) {
            QDialog::accept(); // NOLINT(bugprone-parent-virtual-call): the folder is the choice
            return;
        }
        QFileDialog::accept();
    }
};

} // namespace

std::optional<std::filesystem::path> askForQuiz(QWidget* parent,
                                                const std::filesystem::path& folder) {
    QuizDialog dialog(parent, qtPathText(folder));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return pathOf(dialog.selectedFiles().first());
}

std::optional<std::filesystem::path> askWhereToSave(QWidget* parent, screen::look::Dialog dialog,
                                                    const std::string& fileName) {
    QStringList types;
    if (dialog == screen::look::Dialog::SaveQuiz) {
        for (const openwords::SavedType& type : openwords::SavedTypes) {
            types << QString::fromUtf8(type.words);
        }
    }
    QString chosenType;
    const QString path = QFileDialog::getSaveFileName(
        parent, QString::fromUtf8(screen::look::dialogTitle(dialog)),
        QDir::home().filePath(QString::fromStdString(fileName)), types.join(";;"), &chosenType);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    for (const openwords::SavedType& type : openwords::SavedTypes) {
        if (chosenType == QString::fromUtf8(type.words)) {
            return openwords::savedPath(pathOf(path), type);
        }
    }
    return pathOf(path);
}
