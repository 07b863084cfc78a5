#pragma once

#include "shell/commandline.h"

class QApplication;

// The program from start to end: reads the quiz the command line names, or
// the one beside the executable, shows the window and runs until it is
// closed. A failure at start-up is reported and ends it with a failure status.
int runProgram(QApplication& app, const shell::CommandLine& commandLine);
