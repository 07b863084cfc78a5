/*
 * Shows a report's heading and body in a message box. It carries an error icon when the report
 * closes the program and a warning icon otherwise, and is task-modal when there is no owner.
 */
#include "reportbox.h"

#include "widetext.h"

#include "screen/look.h"

void showReport(HWND owner, const screen::Report& report) {
    const std::wstring text = wideText(report.heading + "\n\n" + report.body);
    const UINT icon = report.closesProgram() ? MB_ICONERROR : MB_ICONWARNING;
    const std::wstring title = wideText(screen::look::dialogTitle(screen::look::Dialog::Report));
    MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | icon | (owner ? 0 : MB_TASKMODAL));
}
