#pragma once

#include <QString>
#include <filesystem>

// A path as Qt shows it, and a path from Qt's text, each without loss where
// the platform allows.
QString qtPathText(const std::filesystem::path& path);
std::filesystem::path pathOf(const QString& text);
