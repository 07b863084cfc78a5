#include "form1.h"

#include "form.h"
#include "resource.h"
#include "textbox.h"
#include "widetext.h"

#include <commctrl.h>
#include <memory>
#include <shellapi.h>
#include <utility>
#include <windowsx.h>

// The window and its placement: its class, its messages, its controls where
// the look puts them for the window's DPI, and its start.
namespace form1 {

namespace {

namespace look = screen::look;

constexpr wchar_t ClassName[] = L"Pellucor.Form1";
// Opens a dropped quiz once the drop is over, so that Explorer is not kept
// waiting while a report is on show.
constexpr UINT OpenDroppedQuiz = WM_APP + 1;

// A control's place in pixels at `dpi`.
RECT placeOf(const look::Twips& place, UINT dpi) {
    const int at = static_cast<int>(dpi);
    const int left = look::pixels(place.left, at);
    const int top = look::pixels(place.top, at);
    return {left, top, left + look::pixels(place.width, at), top + look::pixels(place.height, at)};
}

// Made where it stands, in its font, for the window's DPI; a box reading
// from the right when `fromRight`, its text at the right.
HWND makeControl(Form& form, const look::ControlLook& row, bool fromRight = false) {
    const wchar_t* className = WC_EDITW;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (fromRight ? ES_RIGHT : 0);
    const DWORD exStyle = fromRight ? WS_EX_RTLREADING | WS_EX_RIGHT : 0;
    switch (row.kind) {
    case look::Kind::SeveralLineBox:
        style |= WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
        break;
    case look::Kind::OneLineBox:
        style |= WS_BORDER | ES_READONLY | ES_AUTOHSCROLL;
        break;
    case look::Kind::Button:
        className = WC_BUTTONW;
        style |= BS_OWNERDRAW | BS_NOTIFY; // BN_SETFOCUS and BN_KILLFOCUS for the ring
        break;
    case look::Kind::Picture:
        className = WC_STATICW;
        style = WS_CHILD | WS_VISIBLE | SS_OWNERDRAW;
        break;
    }
    const auto id = static_cast<INT_PTR>(FirstControlId + indexOf(row.control));
    const RECT place = placeOf(row.place, form.dpi);
    const HWND control =
        CreateWindowExW(exStyle, className, wideText(row.caption).c_str(), style, place.left,
                        place.top, place.right - place.left, place.bottom - place.top, form.window,
                        reinterpret_cast<HMENU>(id), form.instance, nullptr);
    SetWindowFont(control, form.fonts.of(row.pointTenths), FALSE);
    return control;
}

// Places the window's controls again in their fonts, for a new DPI. The
// fonts of the DPI before are deleted only once no control uses them.
void placeControls(Form& form) {
    form.dpi = GetDpiForWindow(form.window);
    Fonts fonts(form.dpi);
    for (const look::ControlLook& row : look::Controls) {
        const HWND control = form.control(row.control);
        const RECT place = placeOf(row.place, form.dpi);
        SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        SetWindowFont(control, fonts.of(row.pointTenths), TRUE);
    }
    form.fonts = std::move(fonts);
}

constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// Files dropped from Explorer come as WM_DROPFILES.
constexpr DWORD WindowExStyle = WS_EX_ACCEPTFILES;

// The window's place, centred on the work area of `monitor`, for its client
// area at `dpi`.
RECT centredPlace(HMONITOR monitor, UINT dpi) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    RECT area{0, 0, look::pixels(look::ClientArea.width, static_cast<int>(dpi)),
              look::pixels(look::ClientArea.height, static_cast<int>(dpi))};
    AdjustWindowRectExForDpi(&area, WindowStyle, FALSE, WindowExStyle, dpi);
    const LONG width = area.right - area.left;
    const LONG height = area.bottom - area.top;
    const RECT& work = info.rcWork;
    const LONG left = work.left + (work.right - work.left - width) / 2;
    const LONG top = work.top + (work.bottom - work.top - height) / 2;
    return {left, top, left + width, top + height};
}

void addTooltip(Form& form, HWND control, const std::wstring& text) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = form.window;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(form.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// What a screen reader says of each control, and the keys named in the
// buttons' tips.
void describeControls(Form& form) {
    form.com();
    Accessibility& accessibility = form.accessibility.emplace();
    INITCOMMONCONTROLSEX tips{sizeof tips, ICC_TAB_CLASSES};
    InitCommonControlsEx(&tips);
    form.tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   form.window, nullptr, form.instance, nullptr);
    SendMessageW(form.tooltip, TTM_SETMAXTIPWIDTH, 0, 400);
    for (const look::ControlLook& row : look::Controls) {
        const HWND control = form.control(row.control);
        const screen::ControlWords words = screen::controlWords(row.control);
        accessibility.setName(control, words.name);
        accessibility.setDescription(control, words.description);
        if (row.kind == look::Kind::Button) {
            addTooltip(form, control, wideText(words.description));
        }
    }
    accessibility.setDescription(form.control(screen::Control::Text4),
                                 form.screen.view().counterDescription);
    // Hidden: a screen reader reads it when told, and no one sees it.
    form.liveRegion = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD, 0, 0, 0, 0, form.window,
                                      nullptr, form.instance, nullptr);
    accessibility.makeLiveRegion(form.liveRegion);
}

// What a screen reader is told of a box, and the box's own copying.
void finishBox(Form& form, const look::ControlLook& row) {
    const HWND box = form.control(row.control);
    textbox::keepSoftBreaks(box);
    if (form.accessibility) {
        const screen::ControlWords words = screen::controlWords(row.control);
        form.accessibility->setName(box, words.name);
        form.accessibility->setDescription(box, words.description);
    }
}

// What the first frame does not need waits until just after it, before any
// input is read: COM, the accessibility service with the controls' names,
// the tips, and the boxes' own copying. With a screen reader running, it
// comes before the window shows, so that the reader finds every name when it
// first asks.
void finishStarting(Form& form) {
    if (form.started) {
        return;
    }
    form.started = true;
    for (const look::ControlLook& row : look::Controls) {
        if (isBox(&row)) {
            textbox::keepSoftBreaks(form.control(row.control));
        }
    }
    describeControls(form);
}

BOOL onNcCreate(HWND window, LPCREATESTRUCTW create) {
    auto* form = static_cast<Form*>(create->lpCreateParams);
    form->window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    return FORWARD_WM_NCCREATE(window, create, DefWindowProcW);
}

BOOL onCreate(HWND window, LPCREATESTRUCTW) {
    Form& form = formOf(window);
    form.dpi = GetDpiForWindow(window);
    form.fonts = Fonts(form.dpi);
    for (const look::ControlLook& row : look::Controls) {
        form.controls[indexOf(row.control)] = makeControl(form, row);
        form.faces[indexOf(row.control)] = GdiObject<HBRUSH>(CreateSolidBrush(colourRef(row.face)));
    }
    return TRUE;
}

void onDestroy(HWND window) {
    Form& form = formOf(window);
    if (form.accessibility) {
        for (const HWND control : form.controls) {
            form.accessibility->forget(control);
        }
        form.accessibility->forget(form.liveRegion);
    }
    PostQuitMessage(form.exitStatus);
}

void onNcDestroy(HWND window) {
    const std::unique_ptr<Form> form(&formOf(window));
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

// Every click counts: an owner-drawn button reports the second of two quick
// clicks as a double click. The focus ring follows the focus.
void onCommand(HWND window, int id, HWND control, UINT notification) {
    if (notification == EN_SETFOCUS || notification == EN_KILLFOCUS ||
        notification == BN_SETFOCUS || notification == BN_KILLFOCUS) {
        onFocusMoved(window, control);
        return;
    }
    if (notification != BN_CLICKED && notification != BN_DOUBLECLICKED) {
        return;
    }
    Form& form = formOf(window);
    for (const screen::ButtonControl& button : screen::Buttons) {
        if (id - FirstControlId == static_cast<int>(indexOf(button.control))) {
            form.screen.carryOut(form.screen.perform(button.action), form);
            return;
        }
    }
}

void onTimer(HWND window, UINT id) {
    if (id != PressedLookTimer) {
        return;
    }
    KillTimer(window, id);
    const Form& form = formOf(window);
    for (const screen::ButtonControl& button : screen::Buttons) {
        Button_SetState(form.control(button.control), FALSE);
    }
}

// The focus comes back to the control that had it when the window is
// active again.
void onActivate(HWND window, UINT state, HWND, BOOL minimized) {
    Form& form = formOf(window);
    if (state == WA_INACTIVE) {
        form.focusWhenInactive = GetFocus();
    } else if (!minimized) {
        SetFocus(form.focusWhenInactive ? form.focusWhenInactive
                                        : form.control(screen::Control::Command1));
    }
}

// A right click on the background or the emblem; or the keyboard's form of
// the message, at (-1, -1), which a button passes on to the window, from
// wherever the focus is, as the menu keys (takeKey) do.
void onContextMenu(HWND window, HWND clicked, UINT x, UINT y) {
    Form& form = formOf(window);
    const POINT where{static_cast<short>(x), static_cast<short>(y)};
    if (where.x == -1 && where.y == -1) {
        showContextMenuAtFocus(form);
    } else if (clicked == window || clicked == form.control(screen::Control::Image1)) {
        showContextMenu(form, where);
    }
}

void onDropFiles(HWND window, HDROP drop) {
    Form& form = formOf(window);
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 1) {
        std::wstring path(DragQueryFileW(drop, 0, nullptr, 0), L'\0');
        DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size() + 1));
        form.droppedQuiz = std::filesystem::path(path);
        PostMessageW(window, OpenDroppedQuiz, 0, 0);
    }
    DragFinish(drop);
}

void openDroppedQuiz(Form& form) {
    if (std::optional<std::filesystem::path> path = std::exchange(form.droppedQuiz, {})) {
        form.screen.carryOut(form.screen.open(*path), form);
    }
}

// The window follows its monitor's DPI, as the system suggests.
void onDpiChanged(HWND window, const RECT& suggested) {
    Form& form = formOf(window);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    placeControls(form);
    // The boxes' lines are wrapped anew for the new sizes.
    for (const look::ControlLook& row : look::Controls) {
        if (row.kind == look::Kind::SeveralLineBox) {
            SetWindowTextW(form.control(row.control), L"");
        }
    }
    form.showView(form.screen.view());
    InvalidateRect(window, nullptr, TRUE);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        HANDLE_MSG(window, WM_NCCREATE, onNcCreate);
        HANDLE_MSG(window, WM_CREATE, onCreate);
        HANDLE_MSG(window, WM_DESTROY, onDestroy);
        HANDLE_MSG(window, WM_NCDESTROY, onNcDestroy);
        HANDLE_MSG(window, WM_COMMAND, onCommand);
        HANDLE_MSG(window, WM_ERASEBKGND, onEraseBackground);
        HANDLE_MSG(window, WM_PAINT, onPaint);
        HANDLE_MSG(window, WM_CTLCOLORSTATIC, onBoxColour);
        HANDLE_MSG(window, WM_CTLCOLOREDIT, onBoxColour);
        HANDLE_MSG(window, WM_DRAWITEM, onDrawItem);
        HANDLE_MSG(window, WM_TIMER, onTimer);
        HANDLE_MSG(window, WM_ACTIVATE, onActivate);
        HANDLE_MSG(window, WM_DROPFILES, onDropFiles);
        HANDLE_MSG(window, WM_CONTEXTMENU, onContextMenu);
    case WM_DPICHANGED:
        onDpiChanged(window, *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case OpenDroppedQuiz:
        openDroppedQuiz(formOf(window));
        return 0;
    case FinishStarting:
        finishStarting(formOf(window));
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool registerClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDI_PELLUCOR), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_PELLUCOR),
                                                        IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = ClassName;
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

} // namespace

// The system's box takes its alignment only as it is made (Wine keeps to the
// styles a box was made with), so a box whose text turns the other way is
// made anew in its place, in the same place in the tab order, keeping the
// focus.
void readFromRight(Form& form, screen::Control box, bool fromRight) {
    const HWND old = form.control(box);
    if (((GetWindowStyle(old) & ES_RIGHT) != 0) == fromRight) {
        return;
    }
    const look::ControlLook& row = look::lookOf(box);
    const HWND made = makeControl(form, row, fromRight);
    SetWindowPos(made, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    form.controls[indexOf(box)] = made;
    if (form.started) {
        finishBox(form, row);
    }
    if (GetFocus() == old) {
        SetFocus(made);
    }
    if (form.focusWhenInactive == old) {
        form.focusWhenInactive = made;
    }
    if (form.accessibility) {
        form.accessibility->forget(old);
    }
    DestroyWindow(old);
}

HWND open(HINSTANCE instance, screen::Screen& screen, const screen::Outcome& started,
          int showCommand) {
    if (!registerClass(instance)) {
        return nullptr;
    }
    auto form = std::make_unique<Form>(instance, screen);
    // Made where it will stand: on the primary monitor, at the system's DPI.
    const HMONITOR primary = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    const RECT place = centredPlace(primary, GetDpiForSystem());
    const HWND window =
        CreateWindowExW(WindowExStyle, ClassName, wideText(screen.view().caption).c_str(),
                        WindowStyle, place.left, place.top, place.right - place.left,
                        place.bottom - place.top, nullptr, nullptr, instance, form.get());
    if (window == nullptr) {
        return nullptr;
    }
    Form& owned = *form.release();        // the window's own now, deleted with it
    if (owned.dpi != GetDpiForSystem()) { // a monitor of a DPI of its own
        const RECT centred = centredPlace(primary, owned.dpi);
        SetWindowPos(window, nullptr, centred.left, centred.top, centred.right - centred.left,
                     centred.bottom - centred.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    screen.carryOut(started, owned); // the texts before the window shows
    if (IsWindow(window) == FALSE) {
        return nullptr; // a report closed it: the quiz could not be read
    }
    BOOL screenReader = FALSE;
    SystemParametersInfoW(SPI_GETSCREENREADER, 0, &screenReader, 0);
    if (screenReader) {
        finishStarting(owned);
    }
    ShowWindow(window, showCommand);
    // The first frame, controls and all; then the rest, before any input.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    PostMessageW(window, FinishStarting, 0, 0);
    return window;
}

} // namespace form1
