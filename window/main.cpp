/*
 * Starts the program. The command line is read first, with Qt's own options set aside, and a
 * command that needs no window ends there with its status. Only then is a QApplication made, given
 * just the arguments picked out for it.
 */
#include "program.h"

#include "shell/commandline.h"

#include <QApplication>
#include <array>
#include <iostream>
#include <vector>

namespace {

// The options every Qt program takes, handed on to QApplication.
constexpr std::array<shell::ToolkitOption, 17> QtOptions{{
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowgeometry", true},
    {"-qwindowicon", true},
    {"-qwindowtitle", true},
    {"-reverse", false},
    {"-session", true},
    {"-style", true},
    {"-stylesheet", true},
    {"-widgetcount", false},
    {"-display", true},
    {"-geometry", true},
    {"-title", true},
    {"-nograb", false},
    {"-dograb", false},
}};

} // namespace

int main(int argc, char* argv[]) {
    const shell::ParsedCommandLine parsed = shell::parseCommandLine(
        {argv, static_cast<std::size_t>(argc)}, std::cout, std::cerr, QtOptions);
    if (parsed.exitStatus) {
        return *parsed.exitStatus;
    }
    if (const std::optional<int> status = shell::runWithoutWindow(parsed.commandLine, std::cerr)) {
        return *status;
    }
    std::vector<char*> qtArguments;
    // toolkitArguments holds indexes into argv, so Qt gets the strings as they were typed, in
    // their order.
    for (const std::size_t at : parsed.toolkitArguments) {
        qtArguments.push_back(argv[at]);
    }
    // The list ends in a null pointer, as argv does, and the count leaves that pointer out.
    qtArguments.push_back(nullptr);
    int qtArgumentCount = static_cast<int>(qtArguments.size()) - 1;
    // QApplication keeps the count and the array by reference, so both must live as long as it
    // does.
    QApplication app(qtArgumentCount, qtArguments.data());
    return runProgram(app, parsed.commandLine);
}
