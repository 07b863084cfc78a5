// The floor for start-up of any window that shows text: the bare window of
// bare_probe with one label in the main window's font. Qt reads the
// system's font configuration and font list the first time text is laid
// out, so this is what Pellucor's own start-up is fairly compared with.
#include "firstframe.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Pellucor");
    QApplication::setDesktopFileName("pellucor");

    QWidget window(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
    window.setWindowTitle("Pellucor");
    window.setFixedSize(5910 / 15, 5415 / 15); // 394 x 361, as the main window
    QFont font;
    font.setFamilies({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"});
    font.setWeight(QFont::Bold);
    font.setPointSizeF(13.5);
    auto* label = new QLabel("Press Next to Begin", &window);
    label->setFont(font);
    label->setGeometry(8, 8, 377, 129);
    FirstFrameExit watcher;
    window.installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}
