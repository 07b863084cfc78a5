#include "quizfiles.h"

#include "tools/check/commandline.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the command line in this process with `arguments` after the
// program's name, given as the system gives them: wide on Windows.
Outcome runWith(const std::vector<fs::path>& arguments) {
    std::vector<fs::path::string_type> texts{fs::path("pellucor-check").native()};
    for (const fs::path& argument : arguments) {
        texts.push_back(argument.native());
    }
    std::vector<fs::path::value_type*> argv;
    argv.reserve(texts.size());
    for (fs::path::string_type& text : texts) {
        argv.push_back(text.data());
    }
    std::ostringstream out;
    std::ostringstream err;
    Outcome run;
    run.status = check::runCommandLine(std::span<fs::path::value_type* const>(argv), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

fs::path fixture(const std::string& name) {
    return fs::path(PELLUCOR_CHECK_FIXTURES) / name;
}

struct UsageCase {
    std::vector<fs::path> arguments;
    int status = 0;
    std::string outWords; // words stdout must hold; stderr must stay empty
    std::string errWords; // words stderr must hold; stdout must stay empty
};

TEST(RunCommandLine, AnswersUsageQuestionsAndMistakes) {
    const std::vector<UsageCase> cases = {
        {{"--help"}, 0, "Usage: pellucor-check [--pairs] [--] [FOLDER | FILE | TABLE]", ""},
        {{"-h"}, 0, "Usage: pellucor-check [--pairs] [--] [FOLDER | FILE | TABLE]", ""},
        {{"--verbose"}, 2, "", "--verbose"},
        {{"--help", "-x"}, 2, "", "-x"},
        {{"one", "two"}, 2, "", "one quiz at a time"},
        {{fixture("nowhere")}, 2, "", "There is no quiz at"},
        // "--" ends the options: the quiz named after it is checked, not the
        // current folder.
        {{"--", "-nowhere"}, 2, "", "There is no quiz at"},
        {{"--pairs", "--", fixture("clean")}, 0, "Each question with the answer it gets:", ""},
        // A quiz file names its folder, as it does for the program.
        {{fixture("no-blank") / "answers.txt"}, 1, "answers.txt:1: error: ANSWER shows", ""},
        {{"--pairs", fixture("clean") / "questions.txt"},
         0,
         "Each question with the answer it gets:\n1  ",
         ""},
        {{"--pairs", fixture("missing-answers")}, 2, "", "answers.txt\" could not be read"},
        // A quiz file named as typed, whose name on disk differs in case
        // (Questions.TXT), is found as Windows finds it.
        {{fixture("case-names") / "questions.txt"},
         0,
         "2 questions, 2 answers (counts match); no problems found",
         ""},
        {{"--pairs", fixture("case-names") / "answers.txt"}, 0, "2  Which river", ""},
    };
    for (const UsageCase& usage : cases) {
        const Outcome run = runWith(usage.arguments);
        EXPECT_EQ(run.status, usage.status) << usage.arguments[0];
        if (usage.errWords.empty()) {
            EXPECT_NE(run.out.find(usage.outWords), std::string::npos) << run.out;
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(usage.errWords), std::string::npos) << run.err;
            EXPECT_EQ(run.out, "");
        }
    }
}

// A folder named in Japanese is found, and named in the report in UTF-8,
// from arguments in the system's own form: wide on Windows.
TEST(RunCommandLine, FindsAFolderNamedInAnyScript) {
    const QuizDirectory dir;
    const fs::path folder = dir.path() / u8"\u65E5\u672C\u306E\u554F\u984C"; // 日本の問題
    fs::create_directory(folder);
    std::ofstream(folder / "questions.txt", std::ios::binary) << "\u6771\u4EAC?\nQ2, Q3\n";
    std::ofstream(folder / "answers.txt", std::ios::binary) << "Tokyo (Geography)\nA2 (r)\n";
    const Outcome run = runWith({folder});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find("\u65E5\u672C\u306E\u554F\u984C"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("questions.txt:2: error: the line shows as 2 entries"),
              std::string::npos)
        << run.out;
    EXPECT_NE(runWith({"--pairs", folder}).out.find("1  \u6771\u4EAC?  \u2192  Tokyo"),
              std::string::npos);
}

#if !defined(_WIN32) // Windows takes no control character in a name
// A folder's name is shown with its control characters named, on stdout and
// on stderr alike: never a command to the terminal.
TEST(RunCommandLine, NamesControlCharactersInAFoldersName) {
    const QuizDirectory dir;
    const fs::path folder = dir.path() / "red\x1B[31m";
    fs::create_directory(folder);
    std::ofstream(folder / "questions.txt", std::ios::binary) << "Q1?\n";
    const Outcome run = runWith({folder});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("red\u27E8"
                           "ESC\u27E9[31m/answers.txt: error:"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find('\x1B'), std::string::npos);
    const Outcome missing = runWith({dir.path() / "gone\x07"});
    EXPECT_NE(missing.err.find("gone\u27E8"
                               "BEL\u27E9"),
              std::string::npos)
        << missing.err;
}

struct ProgramRun {
    std::string out;
    int status = -1;
};

// Runs the built program in `directory` with `arguments`, which may
// redirect its output; stderr is dropped unless they say otherwise.
ProgramRun runProgram(const std::string& directory, const std::string& arguments) {
    const std::string command =
        "cd '" + directory + "' && '" PELLUCOR_CHECK_PROGRAM "' 2>/dev/null " + arguments;
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.out.append(buffer.data(), got);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
#endif

TEST(Program, ExitsWithTheStatusOfWhatItFound) {
#if defined(_WIN32)
    GTEST_SKIP() << "starts the checker through a POSIX shell; the tests check_sample_quiz and "
                    "check_japanese_folder run it on Windows";
#else
    struct ProgramCase {
        std::string directory;
        std::string arguments;
        int status;
        std::string firstLineStart;
    };
    const std::string fixtures = fixture("").string();
    const std::vector<ProgramCase> cases = {
        // Files are named as given: bare in the current directory...
        {fixture("no-reference"), "", 3, "questions.txt: note: read as UTF-8"},
        // ...and with the directory in front when one is named.
        {fixtures, "no-reference", 3, "no-reference/questions.txt: note:"},
        {fixtures, "clean", 0, "clean/questions.txt: note:"},
        {fixtures, "no-blank", 1, "no-blank/questions.txt: note:"},
        {fixtures, "missing-answers", 2, "missing-answers/questions.txt: note:"},
        {fixtures, "clean/answers.txt", 0, "clean/questions.txt: note:"},
        {fixtures, "--pairs clean", 0, "Each question with the answer it gets:"},
        {fixtures, "--help", 0, "Usage:"},
        {fixtures, "--bogus", 2, ""},
        {fixtures, "clean clean", 2, ""},
        // A report that cannot be written is said so, and never "no problems".
        {fixtures, "clean 2>&1 >/dev/full", 2, "pellucor-check: the report could not be written"},
        {fixtures, "--pairs clean 2>&1 >/dev/full", 2, "pellucor-check: the report could not"},
    };
    for (const ProgramCase& program : cases) {
        const ProgramRun run = runProgram(program.directory, program.arguments);
        EXPECT_EQ(run.status, program.status) << program.arguments;
        EXPECT_TRUE(run.out.starts_with(program.firstLineStart)) << run.out;
    }
#endif
}

} // namespace
