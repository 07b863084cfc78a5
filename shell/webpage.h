#pragma once

#include "screen/quizfolder.h"
#include "screen/report.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The program as one web page, pellucor.html, which carries a quiz of its
// own: built beside the program, and saved with another quiz in it for
// anyone to open in a browser.
namespace shell {

// A quiz as the page carries it: the bytes of its two files as they lie on
// disk, which the page reads with the program's own reader, and the name of
// its folder, which the caption shows (empty: the program's own quiz).
struct PageQuiz {
    std::string folder; // UTF-8
    std::string questions;
    std::string answers;

    bool operator==(const PageQuiz&) const = default;
};

// The page's quiz as text: a line "folder=", "questions.txt=" and
// "answers.txt=" each, every value in base64, so that no byte of a quiz is
// ever read as markup.
std::string pageQuizText(const PageQuiz& quiz);

// The quiz of pageQuizText; nothing when `text` is not one.
std::optional<PageQuiz> pageQuizOf(std::string_view text);

// `page` with `quiz` in place of the quiz it carries; nothing when `page`
// carries none.
std::optional<std::string> withPageQuiz(std::string_view page, const PageQuiz& quiz);

// Writes `out`: the page beside the program, in `programDirectory`, with the
// quiz `quiz` stands for (a folder or a file in it; none: the program's own).
// A quiz that cannot be read is reported as it is when the program opens
// it, a page that cannot be made or written with what went wrong; in every
// such case `out` is left as it was. `out` is written as an OutputFile
// (a link followed, a FIFO or device written in place, "-" standard output),
// and never when it is a folder, a quiz file or the page every page is made
// from.
std::optional<screen::Report> saveWebPage(const std::filesystem::path& programDirectory,
                                          const std::optional<std::filesystem::path>& quiz,
                                          const std::filesystem::path& out,
                                          screen::AfterReport afterFailure);

} // namespace shell
