#pragma once

#include "screen/look.h"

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

// Asks where to save, in the dialog `dialog` (the web page, or the quiz in
// one of its forms), offering `fileName` in the home folder. Nothing when the
// user cancels.
std::optional<std::filesystem::path> askWhereToSave(QWidget* parent, screen::look::Dialog dialog,
                                                    const std::string& fileName);
