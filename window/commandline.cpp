#include "commandline.h"

#include "quizfolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

namespace {

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        "A quiz: one question at a time, its answer on request.\n"
        "With no quiz named, Pellucor shows the quiz beside the program.");
    // The help option of our own: Qt's would offer Qt's options as well, which
    // are read only once the window system starts, after this.
    parser.addOption({{"h", "help"}, "Show this help and exit."});
    parser.addOption({{"v", "version"}, "Show the version and exit."});
    parser.addOption({"shuffle", "Show the questions in a new random order each round."});
    parser.addPositionalArgument(
        "quiz", "A quiz folder holding questions.txt and answers.txt, or a file in it.",
        "[FOLDER | FILE]");
}

// The argument as the system gave it: on Linux, file names are bytes that
// need not be valid text.
std::filesystem::path quizPath(const QString& given, const QStringList& texts,
                               std::span<char* const> arguments) {
#ifdef Q_OS_WIN
    (void)texts;
    (void)arguments;
    return pathOf(given);
#else
    const auto at = texts.lastIndexOf(given);
    return at > 0 ? std::filesystem::path(arguments[static_cast<std::size_t>(at)]) : pathOf(given);
#endif
}

} // namespace

ParsedCommandLine parseCommandLine(std::span<char* const> arguments, std::ostream& out,
                                   std::ostream& err) {
    QCoreApplication::setApplicationName("pellucor");
    QCoreApplication::setApplicationVersion(PELLUCOR_VERSION);
    QStringList texts;
    for (const char* argument : arguments) {
        texts << QString::fromLocal8Bit(argument);
    }
    QCommandLineParser parser;
    describe(parser);
    ParsedCommandLine parsed;
    if (!parser.parse(texts)) {
        err << "pellucor: " << parser.errorText().toStdString() << "\n"
            << "Try 'pellucor --help' for more.\n";
        parsed.exitStatus = 2;
    } else if (parser.isSet("help")) {
        // Without an application object yet, Qt cannot name the program.
        out << parser.helpText().replace("<executable_name>", "pellucor").toStdString();
        parsed.exitStatus = 0;
    } else if (parser.isSet("version")) {
        out << "pellucor " << PELLUCOR_VERSION << "\n";
        parsed.exitStatus = 0;
    } else if (parser.positionalArguments().size() > 1) {
        err << "pellucor: one quiz at a time, please.\n"
            << "Try 'pellucor --help' for more.\n";
        parsed.exitStatus = 2;
    } else {
        parsed.commandLine.shuffle = parser.isSet("shuffle");
        if (!parser.positionalArguments().isEmpty()) {
            parsed.commandLine.quiz =
                quizPath(parser.positionalArguments().first(), texts, arguments);
        }
    }
    return parsed;
}
