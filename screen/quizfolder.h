#pragma once

#include "check/checker.h"
#include "quiz/quizdeck.h"
#include "quiz/quizsource.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace screen {

// A quiz ready to be shown: its deck, the files it was read from, and what
// the checker found in the same reading of them.
struct LoadedQuiz {
    quiz::QuizDeck deck;
    quiz::QuizSource source;
    check::CheckReport check;
};

// Reads the quiz that came in as `source`, its two files or its table, and
// checks what was read. Throws quiz::QuizError when it cannot be shown.
LoadedQuiz loadQuiz(quiz::QuizSource source);

// Whether the quiz in `folder` is the program's own, the one beside it.
bool isProgramsOwnQuiz(const std::filesystem::path& folder,
                       const std::filesystem::path& programDirectory);

// The window's caption: "Pellucor" for the program's own quiz (no title),
// and "TITLE — Pellucor" for any other.
std::string quizCaption(std::string_view title);

// The program's own web page, beside it.
inline constexpr std::string_view WebPageName = "pellucor.html";

// The name to save the page of the quiz titled `title` as: "rivers.html",
// or pellucor.html for the program's own.
std::string webPageFileName(std::string_view title);

// The name Save Quiz As offers for the quiz titled `title`: "rivers.csv", or
// quiz.csv for the program's own.
std::string quizFileName(std::string_view title);

} // namespace screen
