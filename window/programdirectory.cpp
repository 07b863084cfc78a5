/*
 * Turns Qt's text for the directory into the system's own encoding of it.
 */
#include "programdirectory.h"

#include <QCoreApplication>
#include <QFile>

std::filesystem::path programDirectory() {
    return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
}
