#include "commandline.h"

#include "programdirectory.h"
#include "quizsaving.h"
#include "webpage.h"

#include "quiz/filenames.h"
#include "systext/arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <string>

namespace shell {

namespace {

namespace fs = std::filesystem;

// The usage line of the manual page's, then what the program does.
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_description(const CLI::App* /*app*/) const override { return {}; }
    std::string make_usage(const CLI::App* app, std::string /*name*/) const override {
        return "Usage: pellucor [--shuffle] [FOLDER | FILE]\n"
               "       pellucor --web-page OUT.html [FOLDER | FILE]\n"
               "       pellucor --save-quiz OUT [FOLDER | FILE]\n" +
               app->get_description() + "\n";
    }
};

// Windows' own way of asking for help, /?, beside the usual ones; /h and
// /help work there too.
#ifdef _WIN32
constexpr auto HelpFlags = "-h,--help,-?";
constexpr bool WindowsStyle = true;
#else
constexpr auto HelpFlags = "-h,--help";
constexpr bool WindowsStyle = false;
#endif

struct Options {
    bool shuffle = false;
    bool version = false;
    std::vector<std::string> quizzes;
    std::string webPage;
    std::string saveQuiz;
};

void describe(CLI::App& app, Options& options) {
    app.formatter(std::make_shared<HelpFormatter>());
    app.set_help_flag(HelpFlags, "Show this help and exit.");
    app.allow_extras(); // named as unknown options, below
    app.add_flag("-v,--version", options.version, "Show the version and exit.");
    app.add_flag("--shuffle", options.shuffle,
                 "Show the questions in a new random order each round.");
    app.add_option("--web-page", options.webPage,
                   "Write the quiz as one web page, OUT.html, for any browser; open no window.")
        ->option_text("OUT.html");
    app.add_option("--save-quiz", options.saveQuiz,
                   "Save the quiz as OUT: a table for OUT.csv or OUT.tsv, the web page for "
                   "OUT.html, else a new folder with the two files; open no window.")
        ->option_text("OUT");
    app.add_option("FOLDER | FILE", options.quizzes,
                   "A quiz folder holding " + std::string(quiz::QuestionsFile) + " and " +
                       std::string(quiz::AnswersFile) + ", or a file in it.")
        ->option_text(" ");
    app.footer("With no quiz named, Pellucor shows the quiz beside the program.\n"
               "In the window: Ctrl+O opens a quiz, F5 reloads the one on show, and a\n"
               "right click on the window's background offers both and more.");
}

// Whether `argument` is one of the toolkit's options, written with one dash
// or two.
const ToolkitOption* toolkitOption(std::string_view argument,
                                   std::span<const ToolkitOption> options) {
    if (argument.starts_with("--")) {
        argument.remove_prefix(1);
    }
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const ToolkitOption& o) { return o.name == argument; });
    return found == options.end() ? nullptr : &*found;
}

using systext::utf8Of;

// The path of an argument that utf8Of gave: the same bytes on Linux.
fs::path pathOf(const std::string& utf8) {
    return {std::u8string(utf8.begin(), utf8.end())};
}

bool isThere(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// One of the program's own options, written as they are: "--shuffle", "-v".
bool isOwnOption(const CLI::App& app, const std::string& argument) {
    const std::vector<const CLI::Option*> options =
        app.get_options([](const CLI::Option* option) { return option->nonpositional(); });
    return std::any_of(options.begin(), options.end(),
                       [&](const CLI::Option* option) { return option->check_name(argument); });
}

// The same, also written Windows' way there: "/shuffle", "/?".
bool isOwnOptionWritten(const CLI::App& app, const std::string& argument) {
    if (WindowsStyle && argument.size() > 1 && argument.starts_with('/')) {
        const std::string name = argument.substr(1);
        return isOwnOption(app, (name.size() == 1 ? "-" : "--") + name);
    }
    return isOwnOption(app, argument);
}

// An argument that names an existing file or folder is a quiz, however it
// begins ("-rivers", or "/home/me/quiz" as a Linux user types it for the
// Windows program); so is, on Windows, one that begins with "/" and has a
// path's further separators, which is no option's form.
template <typename Char> bool isQuizPath(const Char* native, const std::string& argument) {
    const bool pathShaped = WindowsStyle && argument.starts_with('/') &&
                            argument.find_first_of("/\\", 1) != std::string::npos;
    return pathShaped || isThere(fs::path(native));
}

// The options that write a file and open no window, each with the name of
// the file to write as its value.
struct OutputOption {
    std::string_view name;    // "--web-page"
    std::string_view windows; // "/web-page", Windows' own form
    std::string_view what;    // "page": what it writes
    std::string_view example; // "rivers.html"
};
constexpr std::array<OutputOption, 2> OutputOptions{{
    {"--web-page", "/web-page", "page", "rivers.html"},
    {"--save-quiz", "/save-quiz", "quiz", "rivers.csv"},
}};

// An output option and its value.
struct OutputArgument {
    const OutputOption* option;
    std::string value;
};

// The output option at `at` with its value, moving `at` on to the value
// where it follows: whatever follows, even an existing file. The value of
// --web-page=OUT (on Windows also of /web-page:OUT) is attached.
template <typename Char>
std::optional<OutputArgument> outputAt(std::span<Char* const> native, std::size_t& at,
                                       const std::string& argument) {
    for (const OutputOption& option : OutputOptions) {
        if (argument == option.name || (WindowsStyle && argument == option.windows)) {
            return OutputArgument{&option, at + 1 < native.size() ? utf8Of(native[++at]) : ""};
        }
        for (const std::string& attached :
             {std::string(option.name) + "=", std::string(option.windows) + ":"}) {
            if ((WindowsStyle || attached.starts_with("--")) && argument.starts_with(attached)) {
                return OutputArgument{&option, argument.substr(attached.size())};
            }
        }
    }
    return std::nullopt;
}

// What is wrong with the value of an output option, if anything: a file is
// never written under a name that is the command line's own syntax.
std::optional<std::string> outputMistake(const OutputArgument& output, bool isOption) {
    const std::string name(output.option->name);
    if (output.value.empty()) {
        return name + " needs the name of the " + std::string(output.option->what) +
               " to write, as in " + name + " " + std::string(output.option->example) + ".";
    }
    if (output.value == "--" || isOption) {
        return name + " needs the name of the " + std::string(output.option->what) +
               " to write, not the option \"" + output.value + "\".";
    }
    return std::nullopt;
}

void fail(std::ostream& err, std::string_view message) {
    err << "pellucor: " << message << "\nTry 'pellucor --help' for more.\n";
}

template <typename Char>
ParsedCommandLine parse(std::span<Char* const> native, std::ostream& out, std::ostream& err,
                        std::span<const ToolkitOption> toolkitOptions) {
    CLI::App app("A quiz: one question at a time, its answer on request.", "pellucor");
    Options options;
    describe(app, options);

    ParsedCommandLine parsed;
    std::vector<std::string> ours; // options first, then "--" and the quiz paths
    std::vector<std::size_t> oursAt;
    std::vector<std::string> paths;
    std::vector<std::size_t> pathsAt;
    for (std::size_t i = 1; i < native.size(); ++i) {
        const std::string argument = utf8Of(native[i]);
        if (const std::optional<OutputArgument> output = outputAt(native, i, argument)) {
            const bool isOption = isOwnOptionWritten(app, output->value) ||
                                  toolkitOption(output->value, toolkitOptions) != nullptr;
            if (const std::optional<std::string> mistake = outputMistake(*output, isOption)) {
                fail(err, *mistake);
                parsed.exitStatus = 2;
                return parsed;
            }
            ours.push_back(std::string(output->option->name) + "=" + output->value);
            oursAt.push_back(i);
        } else if (const ToolkitOption* option = toolkitOption(argument, toolkitOptions)) {
            parsed.toolkitArguments.push_back(i);
            if (option->takesValue && i + 1 < native.size()) {
                parsed.toolkitArguments.push_back(++i);
            }
        } else if (!isOwnOption(app, argument) && isQuizPath(native[i], argument)) {
            paths.push_back(argument);
            pathsAt.push_back(i);
        } else {
            ours.push_back(argument);
            oursAt.push_back(i);
        }
    }
    if (!paths.empty()) {
        if (std::find(ours.begin(), ours.end(), "--") == ours.end()) {
            ours.emplace_back("--"); // what follows is no option
            oursAt.push_back(0);
        }
        ours.insert(ours.end(), paths.begin(), paths.end());
        oursAt.insert(oursAt.end(), pathsAt.begin(), pathsAt.end());
    }

    try {
        std::vector<std::string> reversed(ours.rbegin(),
                                          ours.rend()); // CLI11 takes them last first
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        parsed.exitStatus = 0;
        return parsed;
    } catch (const CLI::ParseError& error) {
        fail(err, error.what());
        parsed.exitStatus = 2;
        return parsed;
    }
    for (const std::string& unknown : app.remaining()) {
        if (unknown != "--") { // CLI11 keeps the mark among what it did not take
            fail(err, "unknown option " + unknown);
            parsed.exitStatus = 2;
            return parsed;
        }
    }
    if (options.version) {
        out << "pellucor " << PELLUCOR_VERSION << "\n";
        parsed.exitStatus = 0;
    } else if (options.quizzes.size() > 1) {
        fail(err, "one quiz at a time, please.");
        parsed.exitStatus = 2;
    } else {
        parsed.commandLine.shuffle = options.shuffle;
        if (!options.quizzes.empty()) {
            // The path as the system gave it, not as text: on Linux, a file
            // name is bytes that need not be valid UTF-8.
            const auto at = std::find(ours.rbegin(), ours.rend(), options.quizzes.front());
            const std::size_t index = oursAt[static_cast<std::size_t>(ours.rend() - at - 1)];
            parsed.commandLine.quiz = fs::path(native[index]);
        }
        if (!options.webPage.empty()) {
            parsed.commandLine.webPage = pathOf(options.webPage);
        }
        if (!options.saveQuiz.empty()) {
            parsed.commandLine.saveQuiz = pathOf(options.saveQuiz);
        }
    }
    return parsed;
}

} // namespace

// What the options that open no window write, before any window is made.
std::optional<int> runWithoutWindow(const CommandLine& commandLine, std::ostream& err) {
    if (!commandLine.webPage && !commandLine.saveQuiz) {
        return std::nullopt;
    }
    std::optional<screen::Report> report;
    try {
        report = commandLine.webPage ? saveWebPage(programDirectory(), commandLine.quiz,
                                                   *commandLine.webPage, screen::AfterReport::Close)
                                     : saveQuiz(programDirectory(), commandLine.quiz,
                                                *commandLine.saveQuiz, screen::AfterReport::Close);
    } catch (const std::exception& error) {
        report = screen::reportOf(error, screen::AfterReport::Close);
    }
    if (report) {
        err << "pellucor: " << report->heading << "\n" << report->body << "\n";
        return report->closesProgram() ? 1 : 0;
    }
    return 0;
}

ParsedCommandLine parseCommandLine(std::span<char* const> arguments, std::ostream& out,
                                   std::ostream& err,
                                   std::span<const ToolkitOption> toolkitOptions) {
    return parse(arguments, out, err, toolkitOptions);
}

ParsedCommandLine parseCommandLine(std::span<wchar_t* const> arguments, std::ostream& out,
                                   std::ostream& err) {
    return parse(arguments, out, err, {});
}

} // namespace shell
