#pragma once

#include "screen/look.h"

#include <filesystem>
#include <optional>
#include <string>
#include <windows.h>

// Asks for a quiz with the system's Open dialog, starting in `folder`: a
// quiz file, whose folder is the quiz, or with "Open This Folder" the folder
// on show. None when the user cancels.
std::optional<std::filesystem::path> askForQuiz(HWND owner, const std::filesystem::path& folder);

// Asks where to save the web page with the system's Save dialog, offering
// `fileName`. None when the user cancels.
std::optional<std::filesystem::path> askWhereToSave(HWND owner, screen::look::Dialog dialog,
                                                    const std::string& fileName);
