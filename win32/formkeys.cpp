#include "form.h"
#include "form1.h"

#include <algorithm>
#include <optional>
#include <windowsx.h>

namespace form1 {

namespace look = screen::look;

namespace {

// The keys a focused box keeps from the key map: its caret keys. (Ctrl+O
// opens a quiz from anywhere; the box's own Ctrl keys, such as Ctrl+C, are
// none of the key map's, and reach the box.)
bool boxKeeps(const screen::KeyBinding& binding, bool boxHasFocus) {
    return boxHasFocus && binding.boxKeepsIt;
}

std::optional<screen::Key> keyOf(WPARAM virtualKey) {
    switch (virtualKey) {
    case 'N':
        return screen::Key::N;
    case 'R':
        return screen::Key::R;
    case 'A':
        return screen::Key::A;
    case 'O':
        return screen::Key::O;
    case VK_RIGHT:
        return screen::Key::Right;
    case VK_HOME:
        return screen::Key::Home;
    case VK_DOWN:
        return screen::Key::Down;
    case VK_F5:
        return screen::Key::F5;
    case VK_F10:
        return screen::Key::F10;
    case VK_APPS:
        return screen::Key::Menu;
    default:
        return std::nullopt;
    }
}

bool held(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

// Shift+F10 comes as a system key.
bool isMenuKey(WPARAM virtualKey) {
    const std::optional<screen::Key> key = keyOf(virtualKey);
    return key && !held(VK_CONTROL) &&
           std::ranges::any_of(screen::MenuKeys, [&](const screen::MenuKey& each) {
               return each.key == *key && each.shift == held(VK_SHIFT);
           });
}

} // namespace

bool takeKey(HWND window, const MSG& message) {
    if ((message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) ||
        (message.hwnd != window && GetAncestor(message.hwnd, GA_ROOT) != window) || held(VK_MENU)) {
        return false;
    }
    Form& form = formOf(window);
    // Wherever the focus is: a box's own menu is for the right click.
    if (isMenuKey(message.wParam)) {
        showContextMenuAtFocus(form);
        return true;
    }
    if (message.message != WM_KEYDOWN) {
        return false;
    }
    const HWND focus = GetFocus();
    const look::ControlLook* focused = focus ? rowOf(focus) : nullptr;
    const bool inBox = isBox(focused) && GetParent(focus) == window;
    const bool ctrl = held(VK_CONTROL);

    if (message.wParam == VK_TAB && !ctrl) {
        if (const HWND next = GetNextDlgTabItem(window, focus, held(VK_SHIFT))) {
            SetFocus(next);
        }
        return true;
    }
    if (message.wParam == VK_RETURN && focused && focused->kind == look::Kind::Button) {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED),
                     reinterpret_cast<LPARAM>(focus));
        return true;
    }
    // Windows users expect it of a box; the system's box does not always do it.
    if (message.wParam == 'A' && ctrl && inBox) {
        Edit_SetSel(focus, 0, -1);
        return true;
    }
    const std::optional<screen::Key> key = keyOf(message.wParam);
    if (!key || held(VK_SHIFT)) {
        return false;
    }
    for (const screen::KeyBinding& binding : screen::KeyMap) {
        if (binding.key == *key && binding.ctrl == ctrl) {
            if (boxKeeps(binding, inBox)) {
                return false;
            }
            // A button's key as if its button were pressed: nothing while it
            // is disabled.
            form.screen.press(binding.action, form);
            return true;
        }
    }
    return false;
}

} // namespace form1
