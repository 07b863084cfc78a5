#include "form.h"
#include "form1.h"

#include "screen/keys.h"

#include <algorithm>
#include <optional>
#include <windowsx.h>

namespace form1 {

namespace look = screen::look;

namespace {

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

// A character in UTF-8; nothing for a control character or half of a
// surrogate pair.
std::string utf8Of(wchar_t character) {
    if (character < L' ' || (character >= 0xD800 && character <= 0xDFFF)) {
        return {};
    }
    char bytes[4] = {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, &character, 1, bytes, 4, nullptr, nullptr);
    return std::string(bytes, static_cast<std::size_t>(std::max(length, 0)));
}

// The place of the key a key message comes from, by its scan code.
std::string placeOf(LPARAM keyData) {
    const auto scanCode = static_cast<unsigned>((keyData >> 16) & 0xFF);
    const bool extended = ((keyData >> 24) & 1) != 0;
    return extended ? std::string() : screen::placeOfScanCode(scanCode);
}

// What a key message says of the press, as the screen reads it. A letter
// comes as WM_CHAR, the character the layout types, after the message loop
// has translated its WM_KEYDOWN; a key that types nothing, and a letter with
// Ctrl (whose WM_CHAR is a control character), as WM_KEYDOWN: the letter is
// then the one the layout puts on the key.
screen::KeyPress keyPress(const MSG& message, bool inBox) {
    screen::KeyPress press{.place = placeOf(message.lParam),
                           .ctrl = held(VK_CONTROL),
                           .alt = held(VK_MENU),
                           .shift = held(VK_SHIFT),
                           .meta = held(VK_LWIN) || held(VK_RWIN),
                           .inBox = inBox};
    if (message.message == WM_CHAR) {
        press.text = utf8Of(static_cast<wchar_t>(message.wParam));
    } else if (const std::optional<screen::Key> key = keyOf(message.wParam);
               key && screen::keyName(*key).size() > 1) {
        press.text = screen::keyName(*key);
    } else if (press.ctrl) {
        // In capitals for a Latin letter; the top bit marks a dead key.
        const UINT typed = MapVirtualKeyW(static_cast<UINT>(message.wParam), MAPVK_VK_TO_CHAR);
        press.text = utf8Of(static_cast<wchar_t>(typed & 0x7FFF));
    }
    return press;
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
    if ((message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN &&
         message.message != WM_CHAR) ||
        (message.hwnd != window && GetAncestor(message.hwnd, GA_ROOT) != window) || held(VK_MENU)) {
        return false;
    }
    Form& form = formOf(window);
    // Wherever the focus is: a box's own menu is for the right click.
    if (message.message != WM_CHAR && isMenuKey(message.wParam)) {
        showContextMenuAtFocus(form);
        return true;
    }
    if (message.message == WM_SYSKEYDOWN) {
        return false;
    }
    const HWND focus = GetFocus();
    const look::ControlLook* focused = focus ? rowOf(focus) : nullptr;
    const bool inBox = isBox(focused) && GetParent(focus) == window;
    const bool ctrl = held(VK_CONTROL);

    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && !ctrl) {
        if (const HWND next = GetNextDlgTabItem(window, focus, held(VK_SHIFT))) {
            SetFocus(next);
        }
        return true;
    }
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && focused &&
        focused->kind == look::Kind::Button) {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED),
                     reinterpret_cast<LPARAM>(focus));
        return true;
    }
    // Windows users expect it of a box; the system's box does not always do it.
    if (message.message == WM_KEYDOWN && message.wParam == 'A' && ctrl && inBox) {
        Edit_SetSel(focus, 0, -1);
        return true;
    }
    // The screen's keys (screen::actionOfKey): a focused box keeps its caret
    // keys. A button's key runs as if its button were pressed: nothing while
    // it is disabled.
    const std::optional<screen::Action> action = screen::actionOfKey(keyPress(message, inBox));
    if (!action) {
        return false;
    }
    form.screen.press(*action, form);
    return true;
}

} // namespace form1
