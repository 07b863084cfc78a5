#include "checkdialog.h"
#include "form.h"
#include "opendialog.h"
#include "reportbox.h"
#include "textdialog.h"
#include "widetext.h"

#include <string>

namespace form1 {

namespace look = screen::look;

namespace {

constexpr UINT FirstMenuId = 200; // + the action's number

// A menu entry: the action's words, and its key after a tab.
std::wstring menuText(screen::Action action) {
    std::wstring text = wideText(screen::actionName(action));
    for (const screen::KeyBinding& binding : screen::KeyMap) {
        if (binding.action == action) {
            return text + L"\t" + wideText(binding.name);
        }
    }
    return text;
}

// The bottom left corner of a control, or of the window's client area, on
// the screen.
POINT bottomLeft(HWND control, HWND window) {
    RECT place{};
    if (control == window) {
        GetClientRect(window, &place);
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&place), 2);
    } else {
        GetWindowRect(control, &place);
    }
    return {place.left, place.bottom};
}

} // namespace

void Form::showReport(const screen::Report& report) {
    ::showReport(window, report);
}

void Form::askForQuiz(const std::filesystem::path& folder) {
    com();
    if (const auto path = ::askForQuiz(window, folder)) {
        screen.carryOut(screen.open(*path), *this);
    }
}

void Form::askWhereToSave(look::Dialog dialog, const std::string& fileName) {
    com();
    if (const auto path = ::askWhereToSave(window, dialog, fileName)) {
        screen.carryOut(screen.saveAs(*path), *this);
    }
}

void Form::showText(look::Dialog dialog, const std::string& text) {
    const std::wstring title = wideText(look::dialogTitle(dialog));
    if (dialog == look::Dialog::About) {
        MessageBoxW(window, wideText(text).c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
    } else {
        showTextDialog(instance, window, title.c_str(), text);
    }
}

void Form::showCheck(const check::CheckSheet& sheet) {
    checkdialog::show(instance, window, sheet);
}

void showContextMenu(Form& form, POINT where) {
    const HMENU menu = CreatePopupMenu();
    for (const screen::Action action : screen::ContextMenu) {
        const bool checked = form.screen.isChecked(action);
        AppendMenuW(menu, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED),
                    FirstMenuId + static_cast<UINT>(action), menuText(action).c_str());
    }
    const auto chosen =
        static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                         where.x, where.y, 0, form.window, nullptr));
    DestroyMenu(menu);
    if (chosen >= FirstMenuId) {
        form.screen.press(static_cast<screen::Action>(chosen - FirstMenuId), form);
    }
}

// The menu's own loop reads the Down arrow posted ahead of it, and selects
// its first entry, as when it is opened from a menu bar.
void showContextMenuAtFocus(Form& form) {
    const HWND focus = GetFocus();
    const HWND under = focus != nullptr && IsChild(form.window, focus) ? focus : form.window;
    PostMessageW(form.window, WM_KEYDOWN, VK_DOWN, 0);
    showContextMenu(form, bottomLeft(under, form.window));
}

} // namespace form1
