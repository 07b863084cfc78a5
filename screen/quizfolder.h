#pragma once

#include "check/checker.h"
#include "quiz/quizdeck.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace screen {

// A quiz ready to be shown: its deck, the folder it was read from, and what
// the checker found in the same reading of its files.
struct LoadedQuiz {
    quiz::QuizDeck deck;
    std::filesystem::path folder;
    check::CheckReport check;
};

// Reads questions.txt and answers.txt, each once, from the folder `path`
// stands for (see quiz::quizFolderOf), and checks what was read.
LoadedQuiz loadQuiz(const std::filesystem::path& path);

// Whether the quiz in `folder` is the program's own, the one beside it.
bool isProgramsOwnQuiz(const std::filesystem::path& folder,
                       const std::filesystem::path& programDirectory);

// The window's caption: "Pellucor" for the program's own quiz, and
// "FOLDER — Pellucor" for any other.
std::string quizCaption(const std::filesystem::path& folder, bool programsOwn);

// The program's own web page, beside it.
inline constexpr std::string_view WebPageName = "pellucor.html";

// The name to save the page of the quiz in `folder` as: "rivers.html", or
// pellucor.html for the program's own.
std::string webPageFileName(const std::filesystem::path& folder, bool programsOwn);

} // namespace screen
