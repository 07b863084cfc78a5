/*
 * Runs a modal dialog from the IDD_TEXT resource that shows UTF-8 text, with its line breaks made
 * CR LF, in the IDC_TEXT box. The title and text reach the dialog procedure as a pointer in
 * WM_INITDIALOG's lParam.
 */
#include "textdialog.h"

#include "resource.h"
#include "textbox.h"
#include "widetext.h"

#include <string>
#include <windowsx.h>

namespace {

struct Contents {
    const wchar_t* title;
    std::wstring text;
};

INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        // Points at the Contents held on showTextDialog's stack, which lives while DialogBoxParamW
        // runs.
        const auto* contents = reinterpret_cast<const Contents*>(lParam);
        SetWindowTextW(dialog, contents->title);
        const HWND box = GetDlgItem(dialog, IDC_TEXT);
        SetWindowTextW(box, contents->text.c_str());
        textbox::selectAllOnCtrlA(box);
        SetFocus(GetDlgItem(dialog, IDOK));
        return FALSE; // the focus is set
    }
    case WM_COMMAND:
        // OK and Cancel, which Escape also sends, end the dialog with the button's id.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

void showTextDialog(HINSTANCE instance, HWND owner, const wchar_t* title, std::string_view utf8) {
    const Contents contents{title, boxLines(utf8)};
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_TEXT), owner, dialogProcedure,
                    reinterpret_cast<LPARAM>(&contents));
}
