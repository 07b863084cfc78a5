#include "quizdialog.h"

#include "qtpath.h"

#include "quiz/filenames.h"
#include "screen/look.h"
#include "screen/openwords.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <algorithm>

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

// The form of Save Quiz As whose words are `words`; none for another.
const openwords::SavedType* savedType(const QString& words) {
    const auto found = std::find_if(
        openwords::SavedTypes.begin(), openwords::SavedTypes.end(),
        [&](const openwords::SavedType& type) { return words == QString::fromUtf8(type.words); });
    return found == openwords::SavedTypes.end() ? nullptr : &*found;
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
    QFileDialog box(parent, QString::fromUtf8(screen::look::dialogTitle(dialog)),
                    QDir::home().filePath(QString::fromStdString(fileName)), types.join(";;"));
    box.setAcceptMode(QFileDialog::AcceptSave);
    // The name on show takes the form picked, as it will be saved.
    QObject::connect(&box, &QFileDialog::filterSelected, &box, [&box](const QString& words) {
        const QStringList named = box.selectedFiles();
        const openwords::SavedType* type = savedType(words);
        if (type != nullptr && !named.isEmpty() && !QFileInfo(named.first()).isDir()) {
            box.selectFile(
                qtPathText(openwords::savedPath(pathOf(named.first()), *type).filename()));
        }
    });
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const std::filesystem::path path = pathOf(box.selectedFiles().first());
    const openwords::SavedType* type = savedType(box.selectedNameFilter());
    return type != nullptr ? openwords::savedPath(path, *type) : path;
}
