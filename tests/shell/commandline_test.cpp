/*
 * Tests the command line end to end: each row's arguments are put behind a program name, parsed by
 * shell::parseCommandLine, and handed to shell::runWithoutWindow when parsing set no exit status.
 * Each row is then checked for its status, chosen quiz, shuffle flag, printed text and the argv
 * indices passed on to the toolkit. Further tests check quiz::quizFolderOf,
 * screen::isProgramsOwnQuiz and screen::quizCaption, and how the save-quiz path writes or refuses
 * each form. Tests that resolve relative paths move into a temporary folder and return to the
 * earlier working directory when done.
 */
#include "quizfiles.h"

#include "quiz/quizerror.h"
#include "quiz/quizfile.h"
#include "quiz/quizsource.h"
#include "screen/quizfolder.h"
#include "shell/commandline.h"

#include <array>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using shell::ToolkitOption;

// The flag says whether the option also takes the next argument. "-platform" takes one; "-reverse"
// is matched even when written "--reverse", as the table's fourth-from-last row shows.
constexpr std::array<ToolkitOption, 2> Toolkit{{{"-platform", true}, {"-reverse", false}}};

// One row: the arguments after the program name, and all that should come of them.
struct Arguments {
    std::vector<std::string> given;
    int exitStatus; // -1: goes on to the window
    std::string quiz;
    bool shuffle;
    std::string printed;
    // Indices into argv, program name included, so index 0 appears in every row.
    std::vector<std::size_t> toolkitArguments;
};

TEST(CommandLine, ArgumentForms) {
    // For {"-platform", "offscreen", "rivers", "--reverse"}, argv is pellucor(0) -platform(1)
    // offscreen(2) rivers(3) --reverse(4). The toolkit gets 0, 1, 2 and 4, and index 3 is the
    // quiz.
    const Arguments table[] = {
        {{}, -1, "", false, "", {0}},
        {{"rivers"}, -1, "rivers", false, "", {0}},
        {{"--shuffle", "q/answers.txt"}, -1, "q/answers.txt", true, "", {0}},
        {{"--help"}, 0, "", false, "[FOLDER | FILE]", {0}},
        {{"-v"}, 0, "", false, "pellucor 1.", {0}},
        {{"a", "b"}, 2, "", false, "one quiz", {0}},
        {{"--loud"}, 2, "", false, "unknown option --loud", {0}},
        {{"-x", "rivers"}, 2, "", false, "unknown option -x", {0}},
        {{"-platform", "offscreen", "rivers", "--reverse"}, -1, "rivers", false, "", {0, 1, 2, 4}},
        // Writes the web page, with no window: here refused, as the quiz is not there.
        {{"--web-page", "nowhere.html", "nowhere"},
         1,
         "nowhere",
         false,
         "There is no quiz at",
         {0}},
        {{"--save-quiz=nowhere.csv", "nowhere"}, 1, "nowhere", false, "There is no quiz at", {0}},
        {{"--save-quiz"}, 2, "", false, "--save-quiz needs the name of the quiz to write", {0}},
    };
    for (const Arguments& row : table) {
        // The strings stay in storage for the whole row, so the char pointers taken from them
        // below remain valid while parsing.
        std::vector<std::string> storage = {"pellucor"};
        storage.insert(storage.end(), row.given.begin(), row.given.end());
        std::vector<char*> argv;
        // Taken by reference, so data() points into storage and not into a temporary copy.
        for (std::string& argument : storage) {
            argv.push_back(argument.data());
        }
        std::ostringstream out;
        std::ostringstream err;
        const shell::ParsedCommandLine parsed = shell::parseCommandLine(argv, out, err, Toolkit);
        SCOPED_TRACE(testing::PrintToString(row.given));
        // A status from parsing ends the run, as --help or an unknown option does. Otherwise
        // runWithoutWindow either does the windowless work or returns no value, which the check
        // reads as -1, going on to the window.
        const std::optional<int> written = parsed.exitStatus
                                               ? parsed.exitStatus
                                               : shell::runWithoutWindow(parsed.commandLine, err);
        EXPECT_EQ(written.value_or(-1), row.exitStatus);
        EXPECT_EQ(parsed.commandLine.quiz.value_or("").string(), row.quiz);
        EXPECT_EQ(parsed.commandLine.shuffle, row.shuffle);
        // Both streams are searched because help goes to one and errors may go to the other. An
        // empty expected text always matches, since find("") returns 0.
        EXPECT_NE((out.str() + err.str()).find(row.printed), std::string::npos)
            << out.str() << err.str();
        EXPECT_EQ(parsed.toolkitArguments, row.toolkitArguments);
    }
}

// An existing file or folder is a quiz, whatever its name begins with.
TEST(CommandLine, ExistingPathIsAQuizHoweverItBegins) {
    const QuizDirectory dir;
    std::filesystem::create_directory(dir.path() / "-rivers");
    const std::filesystem::path before = std::filesystem::current_path();
    // The relative "-rivers" must resolve against the temporary folder where it was just made.
    std::filesystem::current_path(dir.path());
    std::string program = "pellucor";
    std::string quiz = "-rivers";
    std::array<char*, 2> argv{program.data(), quiz.data()};
    std::ostringstream out;
    // One stream serves as both output and error stream, so every message appears in the failure
    // text.
    const shell::ParsedCommandLine parsed = shell::parseCommandLine(argv, out, out);
    // Restored before the checks, so later tests run from the earlier directory.
    std::filesystem::current_path(before);
    EXPECT_EQ(parsed.exitStatus, std::nullopt) << out.str();
    EXPECT_EQ(parsed.commandLine.quiz, std::filesystem::path("-rivers"));
}

#ifdef _WIN32
// On Windows the arguments come as wide text; the path keeps every character.
// An option may be written Windows' way; a path that begins with "/", as a
// Linux user types it under Wine, stays a path.
TEST(CommandLine, WideArgumentsKeepTheirPath) {
    const struct {
        std::vector<std::wstring> given;
        int exitStatus; // -1: goes on to the window
        std::wstring quiz;
        bool shuffle;
        std::string printed;
    } table[] = {
        {{L"--shuffle", L"\u00c9t\u00e9"}, -1, L"\u00c9t\u00e9", true, ""},
        {{L"/shuffle", L"/home/me/quiz"}, -1, L"/home/me/quiz", true, ""},
        {{L"/?"}, 0, L"", false, "[FOLDER | FILE]"},
        {{L"/x"}, 2, L"", false, "unknown option /x"},
        {{L"/web-page", L""}, 2, L"", false, "--web-page needs the name of the page"},
        {{L"/web-page", L"/shuffle"}, 2, L"", false, "not the option \"/shuffle\""},
        {{L"/web-page", L"/?"}, 2, L"", false, "not the option \"/?\""},
    };
    for (const auto& row : table) {
        std::vector<std::wstring> storage = {L"pellucor"};
        storage.insert(storage.end(), row.given.begin(), row.given.end());
        std::vector<wchar_t*> argv;
        for (std::wstring& argument : storage) {
            argv.push_back(argument.data());
        }
        std::ostringstream out;
        const shell::ParsedCommandLine parsed = shell::parseCommandLine(argv, out, out);
        // The trace shows the last argument, turned into narrow text through a path.
        SCOPED_TRACE(testing::PrintToString(std::filesystem::path(row.given.back()).string()));
        EXPECT_EQ(parsed.exitStatus.value_or(-1), row.exitStatus);
        EXPECT_EQ(parsed.commandLine.quiz.value_or(L""), std::filesystem::path(row.quiz));
        EXPECT_EQ(parsed.commandLine.shuffle, row.shuffle);
        EXPECT_NE(out.str().find(row.printed), std::string::npos) << out.str();
    }
}
#endif

TEST(QuizFolder, PathStandsForItsQuizFolder) {
    const QuizDirectory dir;
    const std::filesystem::path rivers = dir.path() / "rivers";
    std::filesystem::create_directory(rivers);
    dir.write("rivers/questions.txt", "Longest?\n");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    // Each pair is a given path and the folder expected for it. A file names its folder, and ".."
    // is taken even after a name that does not exist. Relative paths stay relative, as
    // "questions.txt.missing/.." gives ".".
    const std::pair<std::filesystem::path, std::filesystem::path> cases[] = {
        {rivers, rivers},
        {rivers / "questions.txt", rivers},
        {rivers / "answers.txt.missing" / "..", rivers},
        {"rivers/", "rivers"}, // kept relative, for a folder deeper than a path can name
        {"rivers/questions.txt", "rivers"},
        {"rivers/./", "rivers"},
        {"questions.txt.missing/..", "."},
    };
    for (const auto& [given, folder] : cases) {
        EXPECT_EQ(quiz::quizFolderOf(given), folder) << given;
    }
    // With the working directory at dir, the relative "rivers" names the same folder as the
    // absolute rivers, while dir itself does not.
    EXPECT_FALSE(screen::isProgramsOwnQuiz(rivers, dir.path()));
    EXPECT_TRUE(screen::isProgramsOwnQuiz(rivers, "rivers"));
    EXPECT_EQ(screen::quizCaption("rivers"), "rivers \u2014 Pellucor");
    // With no quiz name, the caption is the program's name alone, without the dash.
    EXPECT_EQ(screen::quizCaption(""), "Pellucor");
    // A path that does not exist must throw a QuizError whose message names that path.
    try {
        (void)quiz::quizFolderOf("lakes");
        ADD_FAILURE() << "no QuizError for a path that does not exist";
    } catch (const quiz::QuizError& error) {
        EXPECT_NE(std::string(error.what()).find("lakes"), std::string::npos) << error.what();
    }
    std::filesystem::current_path(before);
}

// Save Quiz As from the command line: each form by its name, read back as
// the same quiz; nothing of the user's written over.
TEST(SaveQuizCommand, WritesEachFormAndKeepsWhatIsThere) {
    const QuizDirectory dir;
    dir.write("questions.txt", "Longest?\nWidest?\n");
    dir.write("answers.txt", "Nile (Africa)\nAmazon (America)\n");
    // A row with no quiz reads the folder itself as the quiz. The fourth row reads the rivers.csv
    // that the first row wrote, so the rows must run in this order.
    const struct {
        std::string out;
        std::optional<std::string> quiz; // none: the folder above
        bool saved;
        std::string says;
    } rows[] = {
        {"rivers.csv", std::nullopt, true, ""},
        {"rivers.tsv", std::nullopt, true, ""},
        {"copy", std::nullopt, true, ""},
        {"again.csv", "rivers.csv", true, ""},
        {"rivers.csv", "rivers.csv", false, "the file this quiz was read from"},
        {"kept", std::nullopt, false, "holds a quiz already"},
        {"questions.txt", std::nullopt, false, "is a file"},
    };
    // The "kept" folder holds a quiz of the user's before any row runs, so the sixth row must
    // refuse it.
    std::filesystem::create_directories(dir.path() / "kept");
    dir.write("kept/questions.txt", "Mine?\n");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.out);
        const std::filesystem::path quiz =
            row.quiz ? dir.path() / *row.quiz : std::filesystem::path(dir.path());
        std::ostringstream err;
        shell::CommandLine commandLine;
        commandLine.quiz = quiz;
        commandLine.saveQuiz = dir.path() / row.out;
        // The command returns 0 when it saved and 1 when it refused.
        EXPECT_EQ(shell::runWithoutWindow(commandLine, err), row.saved ? 0 : 1) << err.str();
        EXPECT_NE(err.str().find(row.says), std::string::npos) << err.str();
        if (row.saved) {
            const quiz::QuizSource read = quiz::readSource(dir.path() / row.out, {});
            // A name with no dot is written as a folder of two files, and a name with an extension
            // as one table file.
            EXPECT_EQ(read.files.size(), row.out.find('.') == std::string::npos ? 2U : 1U);
        }
    }
    // The refused save left the user's own quiz as it was.
    EXPECT_EQ(quiz::readQuizBytes(dir.path() / "kept" / "questions.txt"), "Mine?\n");
}

} // namespace
