// The floor for start-up: an empty window of the main window's size, flags
// and title, ended on its first frame exactly as the start-up probe is.
#include "firstframe.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    shapeLikeMainWindow(window);
    return runToFirstFrame(window);
}
