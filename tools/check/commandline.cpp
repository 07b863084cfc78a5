/*
 * Parses the pellucor-check command line and sends it to one of three jobs: checking a table,
 * checking the quiz in a folder, or listing question-answer pairs. checkWith first walks the raw
 * arguments and keeps the first one that names a quiz as a native path, so a folder's name is used
 * as the system gave it; CLI11 only parses UTF-8 copies for the flags. A path that reads as a
 * table is tried before any folder, and with no path the current folder is checked. run buffers
 * all output and passes it through controlsNamed before it reaches the real streams.
 */
#include "commandline.h"

#include "check/characters.h"
#include "check/checker.h"
#include "check/checkreport.h"
#include "check/checktable.h"
#include "quiz/quizdeck.h"
#include "quiz/quizerror.h"
#include "quiz/quizsource.h"
#include "quiz/table.h"
#include "quiz/text.h"
#include "systext/arguments.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace check {

namespace {

namespace fs = std::filesystem;

// Printed in full for --help and after every usage error.
constexpr std::string_view Usage = R"(Usage: pellucor-check [--pairs] [--] [FOLDER | FILE | TABLE]

Checks the quiz in FOLDER (default: the current folder), or in the folder
that holds FILE, or the table TABLE (a .csv or .tsv file, or a .txt file of
tab-separated lines), read the way the quiz program reads it, and prints
every line of questions.txt and answers.txt, or row of the table, that will
not show as meant, with what will show and how to mend it:
  FILE:LINE[:COLUMN]: error: ...    the window will show something else
  FILE:LINE[:COLUMN]: warning: ...  it shows the line as written, which may
                                    not be what was meant
then a summary line.

Options:
  --pairs      print each question with the answer it gets instead, one
               pair a line, numbered
  -h, --help   print this help and exit
  --           end the options: what follows is the quiz, even if it
               begins with "-"

Exit status: 0 when nothing is found (or the pairs are printed), 1 when
errors are, 2 when a quiz file cannot be read, the command line is wrong or
the report cannot be written, 3 when only warnings are.
)";

// A QuizError in checkWith exits with this status too, so bad usage and an unreadable quiz give
// the same status.
constexpr int UsageStatus = 2;

// quizzes gathers every positional argument so that more than one can be refused, although only
// `named` is used as the quiz.
struct Options {
    bool help = false;
    bool pairs = false;
    std::vector<std::string> quizzes;
};

using systext::utf8Of;

int usageError(std::ostream& err, std::string_view message) {
    err << "pellucor-check: " << message << "\n\n" << Usage;
    return UsageStatus;
}

// The folder whose quiz `given` names, as the user wrote it: the folder
// itself, or the one that holds a file. Throws QuizError(FileOpen) when
// nothing is there.
fs::path folderOf(const fs::path& given) {
    (void)quiz::quizFolderOf(given);
    // quizFolderOf is called only so that it throws when nothing is there; its result is dropped.
    // The error_code overload keeps is_directory from throwing: on failure it gives false and the
    // parent folder is used.
    std::error_code error;
    return fs::is_directory(given, error) ? given : given.parent_path();
}

// The table `given` names, read, named as the user wrote it; none when it
// names no table.
std::optional<quiz::QuizFile> tableNamed(const fs::path& given) {
    // Diagnostics then show the path as the user wrote it, in UTF-8, rather than the name
    // readTableAt gave.
    std::optional<quiz::QuizFile> table = quiz::readTableAt(given);
    if (table) {
        table->name = quiz::utf8Path(given);
    }
    return table;
}

int checkTable(const quiz::QuizFile& file, bool pairs, std::ostream& out) {
    // The pairs are numbered up to the deck's question count, and the exit status is then always
    // 0.
    if (pairs) {
        const quiz::QuizDeck deck = quiz::deckOf(quiz::readTable(file));
        out << pairsText(deck, deck.questionCount);
        return 0;
    }
    const CheckReport report = check::checkTable(quiz::scanTable(file));
    out << reportText(report, ReportStyle::CommandLine);
    return report.exitStatus();
}

int printPairs(const fs::path& folder, std::ostream& out) {
    quiz::QuizContents contents = quiz::readQuiz(folder);
    // The answer count is taken before `contents` is moved into deckOf, since a moved-from
    // vector's size cannot be relied on.
    const int answers = static_cast<int>(contents.answers.entries.size());
    out << pairsText(quiz::deckOf(std::move(contents)), answers);
    return 0;
}

template <typename Char>
int checkWith(std::span<Char* const> native, std::ostream& out, std::ostream& err) {
    std::vector<std::string> arguments;
    std::optional<fs::path> named; // as the system gave it: bytes on Linux
    bool optionsEnded = false;     // by "--": what follows is the quiz, "-dash" too
    // Only the first "--" ends the options; a later "--" can itself become the quiz. For "--pairs
    // -- -quiz", `named` is "-quiz".
    for (std::size_t i = 1; i < native.size(); ++i) {
        arguments.push_back(utf8Of(native[i]));
        if (!optionsEnded && arguments.back() == "--") {
            optionsEnded = true;
        } else if (!named && (optionsEnded || !arguments.back().starts_with('-'))) {
            named = fs::path(native[i]);
        }
    }
    CLI::App app("pellucor-check", "pellucor-check");
    // Called with no arguments, this removes CLI11's own help flag, so -h and --help print Usage
    // instead.
    app.set_help_flag();
    // Without this, a path such as "/home/quiz" would be parsed as a Windows-style option.
    app.allow_windows_style_options(false); // "/home/quiz" is a folder, not an option
    Options options;
    app.add_flag("-h,--help", options.help);
    app.add_flag("--pairs", options.pairs);
    app.add_option("quiz", options.quizzes);
    try {
        // CLI11's vector overload of parse takes the arguments in reverse order, so the list is
        // reversed first.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        return usageError(err, error.what());
    }
    if (options.help) {
        out << Usage;
        return 0;
    }
    if (options.quizzes.size() > 1) {
        return usageError(err, "one quiz at a time, please");
    }
    try {
        // Any named path is tried as a table first, and only when it names no table is it taken as
        // a folder or as a file in one.
        if (const std::optional<quiz::QuizFile> table = named ? tableNamed(*named) : std::nullopt) {
            return checkTable(*table, options.pairs, out);
        }
        const fs::path folder = named ? folderOf(*named) : fs::path();
        if (options.pairs) {
            return printPairs(folder, out);
        }
        const CheckReport report = checkQuiz(folder);
        out << reportText(report, ReportStyle::CommandLine);
        return report.exitStatus();
    } catch (const quiz::QuizError& error) {
        err << "pellucor-check: " << error.what() << "\n";
        return UsageStatus;
    }
}

// The report, and any complaint, with each control character named: from a
// quiz line, a folder's name or an argument, none reaches the terminal.
template <typename Char>
int run(std::span<Char* const> native, std::ostream& out, std::ostream& err) {
    // Both streams are buffered so that controlsNamed sees each text whole, and nothing reaches
    // the terminal before checkWith returns.
    std::ostringstream report;
    std::ostringstream complaint;
    const int status = checkWith(native, report, complaint);
    out << controlsNamed(report.str());
    err << controlsNamed(complaint.str());
    return status;
}

} // namespace

int runCommandLine(std::span<char* const> arguments, std::ostream& out, std::ostream& err) {
    return run(arguments, out, err);
}

int runCommandLine(std::span<wchar_t* const> arguments, std::ostream& out, std::ostream& err) {
    return run(arguments, out, err);
}

} // namespace check
