// The floor for start-up: an empty window of the main window's size, flags
// and title, ended on its first frame exactly as the start-up probe is.
#include "firstframe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pellucor");
    QApplication::setDesktopFileName("pellucor");

    QWidget window(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
    window.setWindowTitle("Pellucor");
    window.setFixedSize(5910 / 15, 5415 / 15); // 394 x 361, as the main window
    FirstFrameExit watcher;
    window.installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}
