#pragma once

#include "screen/report.h"

#include <windows.h>

// Shows a report in a modal message box, owned by `owner`
// (none before the window is open), and returns once the user has read it.
void showReport(HWND owner, const screen::Report& report);
