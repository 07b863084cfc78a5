/*
 * Names the application, builds the cue service and the quiz window from the program's directory
 * and the command line, and runs Qt's event loop once the quiz is open.
 */
#include "program.h"

#include "form1.h"
#include "reportbox.h"

#include "shell/programdirectory.h"
#include "shell/quizsaving.h"
#include "shell/webpage.h"
#include "sound/cueservice.h"

#include <QApplication>

int runProgram(QApplication& app, const shell::CommandLine& commandLine) {
    QApplication::setApplicationName("Pellucor");
    QApplication::setDesktopFileName("pellucor");
    try {
        const std::filesystem::path directory = shell::programDirectory();
        // cues is declared before form, so it outlives the window, which holds a reference to it.
        const std::unique_ptr<CueService> cues = makeCueService(directory);
        Form1 form({.programDirectory = directory,
                    .shuffle = commandLine.shuffle,
                    .writePage = shell::writeWebPage,
                    .writeQuiz = shell::writeQuiz},
                   *cues);
        if (!form.start(commandLine.quiz)) {
            return 1;
        }
        form.show();
        return app.exec();
    } catch (const std::exception& error) {
        showReport(screen::reportOf(error, screen::AfterReport::Close));
        return 1;
    }
}
