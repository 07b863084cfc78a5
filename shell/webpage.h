#pragma once

#include "screen/quizfolder.h"
#include "screen/report.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The program as one web page, pellucor.html, which carries a quiz of its
// own: built beside the program, and saved with another quiz in it for
// anyone to open in a browser.
namespace shell {

// A quiz as the page carries it: the bytes of its files as they lay on disk,
// which the page reads with the program's own reader, and its title, which
// the caption shows (empty: the program's own quiz). In the page its files
// are named as the user knew them, in the quiz's folder: "rivers/questions.txt",
// "rivers.csv".
quiz::QuizSource pageSource(std::string title, std::string questions, std::string answers);
quiz::QuizSource pageTableSource(std::string title, std::string_view fileName, std::string table);

// The page's quiz as text: a line "folder=" for its title, then
// "questions.txt=" and "answers.txt=", or "table-name=" and "table=" for a
// table, every value in base64, so that no byte of a quiz is ever read as
// markup.
std::string pageQuizText(const quiz::QuizSource& quiz);

// The quiz of pageQuizText; nothing when `text` is not one.
std::optional<quiz::QuizSource> pageQuizOf(std::string_view text);

// `page` with `quiz` in place of the quiz it carries; nothing when `page`
// carries none.
std::optional<std::string> withPageQuiz(std::string_view page, const quiz::QuizSource& quiz);

// Whether `target` is one of the files `quiz` was read from.
bool isReadFrom(const std::filesystem::path& target, const quiz::QuizSource& quiz);

// Writes `out`: the page beside the program, in `programDirectory`, with
// `quiz` in it, the bytes the program read for it. A page that cannot be
// made or written is reported with what went wrong, and `out` is left as it
// was. `out` is written as an OutputFile (a link followed, a FIFO or device
// written in place, "-" standard output), and never when it is a folder, a
// quiz file or the page every page is made from.
std::optional<screen::Report> writeWebPage(const std::filesystem::path& programDirectory,
                                           const quiz::QuizSource& quiz,
                                           const std::filesystem::path& out,
                                           screen::AfterReport afterFailure);

// What a command that opens no window writes of the quiz it read.
using QuizWriting = std::function<std::optional<screen::Report>(const screen::LoadedQuiz&)>;

// The quiz `quiz` stands for (a folder, a file in it or a table; none: the
// program's own), read once and handed to `write`; one that cannot be shown
// is reported as it is when the program opens it, with `nothingWritten`
// ("No web page was written.") after it.
std::optional<screen::Report> withQuizRead(const std::filesystem::path& programDirectory,
                                           const std::optional<std::filesystem::path>& quiz,
                                           screen::AfterReport afterFailure,
                                           std::string_view nothingWritten,
                                           const QuizWriting& write);

// The web page of the quiz `quiz` stands for, read once (withQuizRead).
std::optional<screen::Report> saveWebPage(const std::filesystem::path& programDirectory,
                                          const std::optional<std::filesystem::path>& quiz,
                                          const std::filesystem::path& out,
                                          screen::AfterReport afterFailure);

} // namespace shell
