/*
 * Each table row is run through parseCommandLine the way a real start would run it, and the test
 * checks the exit status, quiz path, shuffle flag, printed words and the toolkit's argument
 * indices it returns. On Windows, wide arguments must keep a non-ASCII path as it was given. The
 * current directory is switched into a temporary quiz directory so that relative paths resolve
 * against it, and it is switched back at the end. In there, quizFolderOf must map a folder, a file
 * in it or a ".." path to the same folder, and must throw QuizError for a path that does not
 * exist.
 */
#include "quizfiles.h"

#include "quiz/quizerror.h"
#include "quiz/quizfile.h"
#include "screen/commandline.h"
#include "screen/quizfolder.h"

#include <array>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using screen::ToolkitOption;

// In the row that uses -platform, index 2 ("offscreen") goes to the toolkit with it, so true marks
// an option that takes the next argument; "--reverse" at index 4 is matched by "-reverse".
constexpr std::array<ToolkitOption, 2> Toolkit{{{"-platform", true}, {"-reverse", false}}};

struct Arguments {
    std::vector<std::string> given;
    int exitStatus; // -1: goes on to the window
    std::string quiz;
    bool shuffle;
    // This only has to appear somewhere in out and err together; an empty string always matches.
    std::string printed;
    // These are indices into argv, counting the program name as 0, which every row passes on.
    std::vector<std::size_t> toolkitArguments;
};

TEST(CommandLine, ArgumentForms) {
    const Arguments table[] = {
        {{}, -1, "", false, "", {0}},
        {{"rivers"}, -1, "rivers", false, "", {0}},
        {{"--shuffle", "q/answers.txt"}, -1, "q/answers.txt", true, "", {0}},
        {{"--help"}, 0, "", false, "[FOLDER | FILE]", {0}},
        {{"-v"}, 0, "", false, "pellucor 1.", {0}},
        {{"a", "b"}, 2, "", false, "one quiz", {0}},
        {{"--loud"}, 2, "", false, "--loud", {0}},
        {{"-platform", "offscreen", "rivers", "--reverse"}, -1, "rivers", false, "", {0, 1, 2, 4}},
        // Writes the web page, with no window: here refused, as the quiz is not there.
        {{"--web-page", "nowhere.html", "nowhere"},
         1,
         "nowhere",
         false,
         "There is no quiz at",
         {0}},
    };
    for (const Arguments& row : table) {
        // argv holds pointers from data() into these strings, so storage must stay alive and
        // unresized until the parse is done.
        std::vector<std::string> storage = {"pellucor"};
        storage.insert(storage.end(), row.given.begin(), row.given.end());
        std::vector<char*> argv;
        for (std::string& argument : storage) {
            argv.push_back(argument.data());
        }
        std::ostringstream out;
        std::ostringstream err;
        const screen::ParsedCommandLine parsed = screen::parseCommandLine(argv, out, err, Toolkit);
        SCOPED_TRACE(testing::PrintToString(row.given));
        // An exit status that is not set is read as -1.
        EXPECT_EQ(parsed.exitStatus.value_or(-1), row.exitStatus);
        EXPECT_EQ(parsed.commandLine.quiz.value_or("").string(), row.quiz);
        EXPECT_EQ(parsed.commandLine.shuffle, row.shuffle);
        EXPECT_NE((out.str() + err.str()).find(row.printed), std::string::npos)
            << out.str() << err.str();
        EXPECT_EQ(parsed.toolkitArguments, row.toolkitArguments);
    }
}

#ifdef _WIN32
// On Windows the arguments come as wide text; the path keeps every character.
TEST(CommandLine, WideArgumentsKeepTheirPath) {
    std::wstring program = L"pellucor";
    std::wstring shuffle = L"--shuffle";
    std::wstring quiz = L"\u00c9t\u00e9";
    // There is no trailing null pointer, so the array's size alone gives the argument count.
    std::array<wchar_t*, 3> argv{program.data(), shuffle.data(), quiz.data()};
    std::ostringstream out;
    const screen::ParsedCommandLine parsed = screen::parseCommandLine(argv, out, out);
    EXPECT_EQ(parsed.commandLine.quiz, std::filesystem::path(quiz));
    EXPECT_TRUE(parsed.commandLine.shuffle);
}
#endif

TEST(QuizFolder, PathStandsForItsQuizFolder) {
    const QuizDirectory dir;
    const std::filesystem::path rivers = dir.path() / "rivers";
    std::filesystem::create_directory(rivers);
    dir.write("rivers/questions.txt", "Longest?\n");
    // Relative cases such as "rivers/" resolve against the current directory, so it is moved into
    // the quiz directory here and set back before the test ends.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const std::pair<std::filesystem::path, std::filesystem::path> cases[] = {
        {rivers, rivers},
        {rivers / "questions.txt", rivers},
        {rivers / "answers.txt.missing" / "..", rivers},
        {"rivers/", rivers},
        {"rivers/questions.txt", rivers},
    };
    for (const auto& [given, folder] : cases) {
        EXPECT_EQ(quiz::quizFolderOf(given), folder) << given;
    }
    EXPECT_FALSE(screen::isProgramsOwnQuiz(rivers, dir.path()));
    // "rivers" resolves to the same folder as rivers from the current directory, so it counts as
    // the program's own quiz, while the parent directory does not.
    EXPECT_TRUE(screen::isProgramsOwnQuiz(rivers, "rivers"));
    EXPECT_EQ(screen::quizCaption(rivers, false), "rivers \u2014 Pellucor");
    // With true the caption drops the folder's name.
    EXPECT_EQ(screen::quizCaption(rivers, true), "Pellucor");
    try {
        (void)quiz::quizFolderOf("lakes");
        ADD_FAILURE() << "no QuizError for a path that does not exist";
    } catch (const quiz::QuizError& error) {
        EXPECT_NE(std::string(error.what()).find("lakes"), std::string::npos) << error.what();
    }
    std::filesystem::current_path(before);
}

} // namespace
