#pragma once

#include <QString>
#include <filesystem>
#include <optional>

// A path as Qt shows it, and a path from Qt's text, each without loss where
// the platform allows.
QString qtPathText(const std::filesystem::path& path);
std::filesystem::path pathOf(const QString& text);

class QMimeData;

// The quiz a drag brings: one local folder or file.
std::optional<std::filesystem::path> droppedQuiz(const QMimeData* data);
