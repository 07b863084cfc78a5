#include "textdialog.h"

#include "resource.h"
#include "widetext.h"

#include <commctrl.h>
#include <string>
#include <windowsx.h>

namespace {

struct Contents {
    const wchar_t* title;
    std::wstring text;
};

// Ctrl+A in the box selects all of it, which the system's box does not
// always do by itself.
LRESULT CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR) {
    if (message == WM_KEYDOWN && wParam == 'A' && GetKeyState(VK_CONTROL) < 0) {
        Edit_SetSel(box, 0, -1);
        return 0;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

INT_PTR CALLBACK dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        const auto* contents = reinterpret_cast<const Contents*>(lParam);
        SetWindowTextW(dialog, contents->title);
        const HWND box = GetDlgItem(dialog, IDC_TEXT);
        SetWindowTextW(box, contents->text.c_str());
        SetWindowSubclass(box, boxProcedure, 1, 0);
        SetFocus(GetDlgItem(dialog, IDOK));
        return FALSE; // the focus is set
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            RemoveWindowSubclass(GetDlgItem(dialog, IDC_TEXT), boxProcedure, 1);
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
