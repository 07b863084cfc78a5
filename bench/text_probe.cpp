// The floor for start-up of any window that shows text: the bare window of
// bare_probe with one label in the main window's font. Qt reads the
// system's font configuration and font list the first time text is laid
// out, so this is what Pellucor's own start-up is fairly compared with.
#include "firstframe.h"

#include <QFont>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    shapeLikeMainWindow(window);
    QFont font;
    font.setFamilies({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"});
    font.setWeight(QFont::Bold);
    font.setPointSizeF(13.5);
    auto* label = new QLabel("Press Next to Begin", &window);
    label->setFont(font);
    label->setGeometry(8, 8, 377, 129);
    return runToFirstFrame(window);
}
