#include "program.h"

#include "cueservice.h"
#include "errorreport.h"
#include "form1.h"
#include "programdirectory.h"
#include "quizfolder.h"

#include <QApplication>

int runProgram(QApplication& app, const CommandLine& commandLine) {
    QApplication::setApplicationName("Pellucor");
    QApplication::setDesktopFileName("pellucor");
    try {
        const std::filesystem::path directory = programDirectory();
        const std::unique_ptr<CueService> cues = makeCueService(directory);
        Form1 form(loadQuiz(commandLine.quiz.value_or(directory)), {directory, commandLine.shuffle},
                   *cues);
        form.show();
        return app.exec();
    } catch (const std::exception& error) {
        showErrorReport(error, AfterReport::Close);
        return 1;
    }
}
