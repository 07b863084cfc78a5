#pragma once

#include "screen/report.h"

class QWidget;

// Shows a report of the screen's in a modal message box, and returns once
// its reader has closed it.
void showReport(const screen::Report& report, QWidget* parent = nullptr);
