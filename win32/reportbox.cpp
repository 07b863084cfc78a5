#include "reportbox.h"

#include "widetext.h"

void showReport(HWND owner, const screen::Report& report) {
    const std::wstring text = wideText(report.heading + "\n\n" + report.body);
    const UINT icon = report.closesProgram() ? MB_ICONERROR : MB_ICONWARNING;
    MessageBoxW(owner, text.c_str(), L"Pellucor", MB_OK | icon | (owner ? 0 : MB_TASKMODAL));
}
