#include "commandline.h"

#include "quiz/checker.h"
#include "quiz/checkreport.h"

#include <filesystem>
#include <string>

namespace check {

namespace {

constexpr std::string_view Usage = R"(Usage: pellucor-check [DIRECTORY]

Checks the quiz files questions.txt and answers.txt in DIRECTORY (default:
the current directory), read the way the quiz program reads them, and prints
every line that will not show as meant as FILE:LINE: error: MESSAGE (the
window will show something else) or FILE:LINE: warning: MESSAGE (it shows
the line as written, which may not be meant), then a summary line.

Options:
  -h, --help   print this help and exit

Exit status: 0 when nothing is found, 1 when errors are, 2 when a quiz file
cannot be read or the command line is wrong, 3 when only warnings are.
)";

constexpr int UsageStatus = 2;

struct CommandLine {
    bool help = false;
    std::filesystem::path directory; // empty: the current directory
    std::string error;               // empty when the command line is fine
};

bool isOption(std::string_view argument) {
    return argument.size() > 1 && argument.front() == '-';
}

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments) {
    CommandLine line;
    int directories = 0;
    for (const std::string_view argument : arguments) {
        if (argument == "-h" || argument == "--help") {
            line.help = true;
        } else if (isOption(argument)) {
            line.error = "unknown option \"" + std::string(argument) + "\"";
            return line;
        } else if (++directories > 1) {
            line.error = "more than one directory given";
            return line;
        } else {
            line.directory = argument;
        }
    }
    return line;
}

} // namespace

int runCommandLine(const std::vector<std::string_view>& arguments, std::ostream& out,
                   std::ostream& err) {
    const CommandLine line = parseCommandLine(arguments);
    if (!line.error.empty()) {
        err << "pellucor-check: " << line.error << "\n\n" << Usage;
        return UsageStatus;
    }
    if (line.help) {
        out << Usage;
        return 0;
    }
    const CheckReport report = checkQuiz(line.directory);
    out << reportText(report, ReportStyle::CommandLine);
    return report.exitStatus();
}

} // namespace check
