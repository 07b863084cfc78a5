#pragma once

#include <filesystem>
#include <optional>
#include <windows.h>

// Asks for a quiz with the system's Open dialog, starting in `folder`: a
// quiz file, whose folder is the quiz, or with "Open This Folder" the folder
// on show. None when the user cancels.
std::optional<std::filesystem::path> askForQuiz(HWND owner, const std::filesystem::path& folder);
