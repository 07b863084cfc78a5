#pragma once

// Shared by the start-up probes: an event filter that ends the process
// once the window it watches has put its first frame on screen.

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#if defined(PELLUCOR_BENCH_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

#include <cstdio>

// The window's first Paint event opens its first frame: the window is
// painted, then its controls, then the frame goes to the screen, all within
// the one expose. A zero timer runs only after that has returned to the
// event loop, so it sees the whole frame flushed. On X11 one round trip to
// the server makes sure the server has the frame too. Then the process ends
// at once: tearing the window down is not part of starting up.
class FirstFrameExit : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, this, [] { endProcess(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    [[noreturn]] static void endProcess() {
#if defined(PELLUCOR_BENCH_XCB)
        auto* x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                        ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                        : nullptr;
        if (xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr) {
            std::free(
                xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        }
#endif
        std::fflush(nullptr);
        std::_Exit(0);
    }

    bool seen_ = false;
};

// What the reference probes share with the main window: its name, size,
// flags and title, on an otherwise empty window.
inline void shapeLikeMainWindow(QWidget& window) {
    QApplication::setApplicationName("Pellucor");
    QApplication::setDesktopFileName("pellucor");
    window.setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
    window.setWindowTitle("Pellucor");
    window.setFixedSize(5910 / 15, 5415 / 15); // 394 x 361, as the main window
}

// Shows `window` and runs until its first frame ends the process.
inline int runToFirstFrame(QWidget& window) {
    FirstFrameExit watcher;
    window.installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}
