#include "qtpath.h"

#include <QFile>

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
