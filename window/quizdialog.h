#pragma once

#include <filesystem>
#include <optional>
#include <string>

class QWidget;

// Asks for a quiz: a quiz folder, or either of its two files, starting in
// `folder`. Typing a quiz folder's path and Return, or choosing the folder
// and Open, opens that folder, as choosing one of its files does. Nothing
// when the user cancels.
std::optional<std::filesystem::path> askForQuiz(QWidget* parent,
                                                const std::filesystem::path& folder);

// Asks where to save the web page, offering `fileName` in the home folder.
// Nothing when the user cancels.
std::optional<std::filesystem::path> askWhereToSave(QWidget* parent, const std::string& fileName);
