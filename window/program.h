#pragma once

class QApplication;
class QObject;

// The program from start to end: reads the quiz beside the executable,
// shows the window and runs until it is closed. A quiz error shown at start
// ends it with a failure status. `watcher`, when given, is installed as an
// event filter on the window (a benchmark uses it to see the first paint).
int runProgram(QApplication& app, QObject* watcher = nullptr);
