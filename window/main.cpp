#include "canberracues.h"
#include "errorreport.h"
#include "form1.h"
#include "programdirectory.h"
#include "quizerror.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pellucor");
    QApplication::setDesktopFileName("pellucor");

    const std::filesystem::path directory = programDirectory();
    CanberraCues cues(directory);
    try {
        Form1 form(directory, cues);
        form.show();
        return QApplication::exec();
    } catch (const quiz::QuizError& error) {
        showErrorReport(error);
        return 1;
    }
}
