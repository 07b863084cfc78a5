/*
 * Runs the program from its command line. The parse runs first, then a windowless run unless the
 * parse already set an exit status, and whatever either wrote is shown to the user. Then their
 * status is returned, or else the quiz window opens and its message loop runs until it quits. An
 * exception escaping the window is shown in a report box and gives status 1.
 */
#include "program.h"

#include "consoleoutput.h"
#include "form1.h"
#include "reportbox.h"

#include "screen/screen.h"
#include "shell/commandline.h"
#include "shell/programdirectory.h"
#include "shell/quizsaving.h"
#include "shell/webpage.h"
#include "sound/cueservice.h"

#include <sstream>

namespace {

int runWindow(HWND form) {
    MSG message{};
    // GetMessageW returns 0 on WM_QUIT and -1 on error, and both end the loop. After a quit, its
    // wParam becomes the exit status.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Keys that form1 takes for itself are neither translated nor dispatched.
        if (form1::takeKey(form, message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

int runScreen(HINSTANCE instance, const shell::CommandLine& commandLine, int showCommand) {
    const std::filesystem::path directory = shell::programDirectory();
    const std::unique_ptr<CueService> cues = makeCueService(directory);
    screen::Screen screen({.programDirectory = directory,
                           .shuffle = commandLine.shuffle,
                           .writePage = shell::writeWebPage,
                           .writeQuiz = shell::writeQuiz},
                          *cues);
    const HWND form = form1::open(instance, screen, screen.start(commandLine.quiz), showCommand);
    // Status 1 when the window could not be opened.
    return form ? runWindow(form) : 1;
}

} // namespace

int runProgram(HINSTANCE instance, std::span<wchar_t* const> arguments, int showCommand) {
    std::ostringstream out;
    std::ostringstream err;
    const shell::ParsedCommandLine parsed = shell::parseCommandLine(arguments, out, err);
    const std::optional<int> written =
        parsed.exitStatus ? std::nullopt : shell::runWithoutWindow(parsed.commandLine, err);
    if (!out.str().empty()) {
        writeToUser(out.str(), false);
    }
    if (!err.str().empty()) {
        writeToUser(err.str(), true);
    }
    if (parsed.exitStatus) {
        return *parsed.exitStatus;
    }
    if (written) {
        return *written;
    }
    try {
        return runScreen(instance, parsed.commandLine, showCommand);
    } catch (const std::exception& error) {
        showReport(nullptr, screen::reportOf(error, screen::AfterReport::Close));
        return 1;
    }
}
