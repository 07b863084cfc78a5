#include "program.h"

#include "cueservice.h"
#include "errorreport.h"
#include "form1.h"
#include "programdirectory.h"
#include "quizerror.h"

#include <QApplication>

int runProgram(QApplication& app, QObject* watcher) {
    QApplication::setApplicationName("Pellucor");
    QApplication::setDesktopFileName("pellucor");

    const std::filesystem::path directory = programDirectory();
    const std::unique_ptr<CueService> cues = makeCueService(directory);
    try {
        Form1 form(directory, *cues);
        if (watcher != nullptr) {
            form.installEventFilter(watcher);
        }
        form.show();
        return app.exec();
    } catch (const quiz::QuizError& error) {
        showErrorReport(error);
        return 1;
    }
}
