/*
 * Converts paths between std::filesystem and Qt: on Windows through wide strings, elsewhere
 * through Qt's local file name encoding.
 */
#include "qtpath.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

QString qtPathText(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(path.native().c_str());
#endif
}

std::filesystem::path pathOf(const QString& text) {
#ifdef Q_OS_WIN
    return {text.toStdWString()};
#else
    return {QFile::encodeName(text).toStdString()};
#endif
}

std::optional<std::filesystem::path> droppedQuiz(const QMimeData* data) {
    const QList<QUrl> urls = data->urls();
    // A drag of several items, or of a URL that is not a local file, brings no quiz.
    if (urls.size() != 1 || !urls.first().isLocalFile()) {
        return std::nullopt;
    }
    return pathOf(urls.first().toLocalFile());
}
