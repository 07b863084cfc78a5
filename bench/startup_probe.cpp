// The program's own start-up, up to its first frame: the very runProgram
// that main() calls, watched from the application, which ends the process on
// that frame.
#include "firstframe.h"

#include "window/program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    FirstFrameExit watcher;
    app.installEventFilter(&watcher);
    return runProgram(app, shell::CommandLine{});
}
