#pragma once

#include <QString>

namespace quiz {
class QuizError;
}

class QWidget;

// The one way a quiz error reaches the user: a modal report naming what went
// wrong, where, and why. The caller then ends the program with a failure status.
void showErrorReport(const quiz::QuizError& error, QWidget* parent = nullptr);

// The report's heading and body, kept apart for tests.
QString errorReportHeading(const quiz::QuizError& error);
QString errorReportBody(const quiz::QuizError& error);
