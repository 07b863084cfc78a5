#include "tools/check/commandline.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#if !defined(_WIN32)
#include <sys/wait.h>
#endif

namespace {

struct UsageCase {
    std::vector<std::string_view> arguments;
    int status = 0;
    std::string outWords; // words stdout must hold; stderr must stay empty
    std::string errWords; // words stderr must hold; stdout must stay empty
};

TEST(RunCommandLine, AnswersUsageQuestionsAndMistakes) {
    const std::vector<UsageCase> cases = {
        {{"--help"}, 0, "Usage: pellucor-check [DIRECTORY]", ""},
        {{"-h"}, 0, "Usage: pellucor-check [DIRECTORY]", ""},
        {{"--verbose"}, 2, "", "unknown option \"--verbose\""},
        {{"--help", "-x"}, 2, "", "unknown option \"-x\""},
        {{"one", "two"}, 2, "", "more than one directory"},
    };
    for (const UsageCase& usage : cases) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(check::runCommandLine(usage.arguments, out, err), usage.status)
            << usage.arguments[0];
        if (usage.errWords.empty()) {
            EXPECT_NE(out.str().find(usage.outWords), std::string::npos) << out.str();
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_NE(err.str().find(usage.errWords), std::string::npos) << err.str();
            EXPECT_NE(err.str().find("Usage:"), std::string::npos) << err.str();
            EXPECT_EQ(out.str(), "");
        }
    }
}

#if !defined(_WIN32)
std::string fixture(const std::string& name) {
    return (std::filesystem::path(PELLUCOR_CHECK_FIXTURES) / name).string();
}

struct ProgramRun {
    std::string out;
    int status = -1;
};

// Runs the built program in `directory` with `arguments`; stderr is dropped.
ProgramRun runProgram(const std::string& directory, const std::string& arguments) {
    const std::string command =
        "cd '" + directory + "' && '" PELLUCOR_CHECK_PROGRAM "' " + arguments + " 2>/dev/null";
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
    GTEST_SKIP() << "starts the checker through a POSIX shell; the test check_sample_quiz "
                    "runs it on Windows";
#else
    struct ProgramCase {
        std::string directory;
        std::string arguments;
        int status;
        std::string firstLineStart;
    };
    const std::vector<ProgramCase> cases = {
        // Files are named as given: bare in the current directory...
        {fixture("no-reference"), "", 3, "questions.txt: note: read as UTF-8"},
        // ...and with the directory in front when one is named.
        {fixture(""), "no-reference", 3, "no-reference/questions.txt: note:"},
        {fixture(""), "clean", 0, "clean/questions.txt: note:"},
        {fixture(""), "no-blank", 1, "no-blank/questions.txt: note:"},
        {fixture(""), "missing-answers", 2, "missing-answers/questions.txt: note:"},
        {fixture(""), "--help", 0, "Usage:"},
        {fixture(""), "--bogus", 2, ""},
        {fixture(""), "clean clean", 2, ""},
    };
    for (const ProgramCase& program : cases) {
        const ProgramRun run = runProgram(program.directory, program.arguments);
        EXPECT_EQ(run.status, program.status) << program.arguments;
        EXPECT_TRUE(run.out.starts_with(program.firstLineStart)) << run.out;
    }
    EXPECT_NE(
        runProgram(fixture("no-reference"), "").out.find("\nanswers.txt:2: warning: answer has no"),
        std::string::npos);
#endif
}

} // namespace
