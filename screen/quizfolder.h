#pragma once

#include "quiz/quizdeck.h"

#include <filesystem>
#include <string>

namespace screen {

// A quiz ready to be shown: its deck and the folder it was read from.
struct LoadedQuiz {
    quiz::QuizDeck deck;
    std::filesystem::path folder;
};

// The quiz folder that `path` stands for: a folder itself, or the folder that
// holds a file (such as its questions.txt). A relative path is taken from the
// current directory. Throws quiz::QuizError(FileOpen) when nothing is there.
std::filesystem::path quizFolderOf(const std::filesystem::path& path);

// Reads questions.txt and answers.txt from the folder `path` stands for.
LoadedQuiz loadQuiz(const std::filesystem::path& path);

// Whether the quiz in `folder` is the program's own, the one beside it.
bool isProgramsOwnQuiz(const std::filesystem::path& folder,
                       const std::filesystem::path& programDirectory);

// The window's caption: "Pellucor" for the program's own quiz, and
// "FOLDER — Pellucor" for any other.
std::string quizCaption(const std::filesystem::path& folder, bool programsOwn);

} // namespace screen
