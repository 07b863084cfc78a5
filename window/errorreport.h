#pragma once

#include <QString>
#include <exception>

class QWidget;

// What happens once the user has read a report.
enum class AfterReport {
    Close,    // the program ends with a failure status
    KeepQuiz, // the quiz on show stays, as after a dropped quiz that cannot be read
};

// The one way an error reaches the user: a modal report naming what went
// wrong, where, and why. A quiz error names its kind; anything else (running
// out of memory, say) is named in plain words too.
void showErrorReport(const std::exception& error, AfterReport after, QWidget* parent = nullptr);

// The report's heading and body, kept apart for tests.
QString errorReportHeading(const std::exception& error);
QString errorReportBody(const std::exception& error, AfterReport after);
