#pragma once

#include "quiz/quizdeck.h"
#include "quiz/quizsource.h"
#include "screen/report.h"

#include <filesystem>
#include <optional>

// Save Quiz As: the quiz on show written out again, in the form its new
// name asks for, through the careful writer (outputfile.h).
namespace shell {

// Writes `out`: a table for a .csv or .tsv name, the web page for .html (as
// writeWebPage), or else a folder with the two files, made when it is not
// there. The quiz is `quiz`, the files it was read from, shown as `deck`.
// What was written reads back as the same pairs; where the two files could
// not carry a text as shown, what was written instead is said in a report
// that keeps the quiz. Nothing is written over the files the quiz was read
// from, nor into a folder that holds a quiz already; each of these, and any
// failure, is a report naming the file, with nothing written.
std::optional<screen::Report> writeQuiz(const std::filesystem::path& programDirectory,
                                        const quiz::QuizSource& quiz, const quiz::QuizDeck& deck,
                                        const std::filesystem::path& out,
                                        screen::AfterReport afterFailure);

// The same for the quiz `quiz` stands for (none: the program's own), read
// once, as `pellucor --save-quiz OUT QUIZ` does.
std::optional<screen::Report> saveQuiz(const std::filesystem::path& programDirectory,
                                       const std::optional<std::filesystem::path>& quiz,
                                       const std::filesystem::path& out,
                                       screen::AfterReport afterFailure);

} // namespace shell
