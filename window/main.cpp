#include "commandline.h"
#include "program.h"

#include <QApplication>
#include <iostream>

int main(int argc, char* argv[]) {
    const ParsedCommandLine parsed =
        parseCommandLine({argv, static_cast<std::size_t>(argc)}, std::cout, std::cerr);
    if (parsed.exitStatus) {
        return *parsed.exitStatus;
    }
    QApplication app(argc, argv);
    return runProgram(app, parsed.commandLine);
}
