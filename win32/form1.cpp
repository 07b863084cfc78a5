#include "form1.h"

#include "accessibility.h"
#include "buttonface.h"
#include "comapartment.h"
#include "gdiobject.h"
#include "layout.h"
#include "opendialog.h"
#include "reportbox.h"
#include "resource.h"
#include "selectedobject.h"
#include "textbox.h"
#include "textdialog.h"
#include "widetext.h"

#include "screen/look.h"
#include "screen/screen.h"

#include <array>
#include <commctrl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <shellapi.h>
#include <utility>
#include <vector>
#include <windowsx.h>

namespace {

namespace look = screen::look;

constexpr wchar_t ClassName[] = L"Pellucor.Form1";
constexpr int FirstControlId = 100;
constexpr UINT FirstMenuId = 200; // + the action's number
constexpr UINT_PTR PressedLookTimer = 1;
// Opens a dropped quiz once the drop is over, so that Explorer is not kept
// waiting while a report is on show.
constexpr UINT OpenDroppedQuiz = WM_APP + 1;
using form1::FinishStarting;

constexpr std::size_t indexOf(screen::Control control) {
    return static_cast<std::size_t>(control);
}

HFONT makeFont(int pointTenths, UINT dpi) {
    const std::wstring face = wideText(look::FontFaces.front());
    return CreateFontW(-MulDiv(pointTenths, static_cast<int>(dpi), 720), 0, 0, 0, look::FontWeight,
                       FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                       CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, face.c_str());
}

// The controls' fonts at one DPI: one for each size the look has.
class Fonts {
public:
    Fonts() = default;
    explicit Fonts(UINT dpi) {
        for (const look::ControlLook& row : look::Controls) {
            if (of(row.pointTenths) == nullptr) {
                fonts_.emplace_back(row.pointTenths,
                                    GdiObject<HFONT>(makeFont(row.pointTenths, dpi)));
            }
        }
    }

    HFONT of(int pointTenths) const {
        for (const auto& [tenths, font] : fonts_) {
            if (tenths == pointTenths) {
                return font.get();
            }
        }
        return nullptr;
    }

private:
    std::vector<std::pair<int, GdiObject<HFONT>>> fonts_;
};

// The window's state, reached from the window through GWLP_USERDATA.
struct Form1 {
    Form1(HINSTANCE instance, screen::Screen& screen) : instance(instance), screen(screen) {}

    HINSTANCE instance;
    screen::Screen& screen;
    HWND window = nullptr;
    std::array<HWND, look::Controls.size()> controls{}; // by screen::Control
    HWND liveRegion = nullptr;
    HWND tooltip = nullptr;
    HWND focusWhenInactive = nullptr;
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
    Fonts fonts;
    std::array<GdiObject<HBRUSH>, look::Controls.size()> faces; // by screen::Control
    GdiObject<HBRUSH> background{CreateSolidBrush(layout::colourRef(look::Background))};
    GdiObject<HBRUSH> focusFrame{CreateSolidBrush(layout::colourRef(look::FocusBorder))};
    GdiObject<HBITMAP> emblem; // the one for the window's DPI
    bool emblemLarge = false;
    // Made after the first frame, or when first needed: COM for the
    // accessibility service and the Open dialog, then the service.
    std::optional<ComApartment> com;
    std::optional<Accessibility> accessibility;
    bool started = false;
    std::optional<std::filesystem::path> droppedQuiz;
    int exitStatus = 0;

    HWND control(screen::Control which) const { return controls[indexOf(which)]; }
};

Form1& formOf(HWND window) {
    return *reinterpret_cast<Form1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

ComApartment& comOf(Form1& form) {
    if (!form.com) {
        form.com.emplace();
    }
    return *form.com;
}

const look::ControlLook* rowOf(HWND control) {
    const int index = GetDlgCtrlID(control) - FirstControlId;
    for (const look::ControlLook& row : look::Controls) {
        if (static_cast<int>(indexOf(row.control)) == index) {
            return &row;
        }
    }
    return nullptr;
}

bool isBox(const look::ControlLook* row) {
    return row != nullptr &&
           (row->kind == look::Kind::SeveralLineBox || row->kind == look::Kind::OneLineBox);
}

// --- Building -------------------------------------------------------------

// A control's place in pixels at `dpi`.
RECT placeOf(const look::Twips& place, UINT dpi) {
    const int at = static_cast<int>(dpi);
    const int left = look::pixels(place.left, at);
    const int top = look::pixels(place.top, at);
    return {left, top, left + look::pixels(place.width, at), top + look::pixels(place.height, at)};
}

// Made where it stands, in its font, for the window's DPI.
HWND makeControl(Form1& form, const look::ControlLook& row) {
    const wchar_t* className = WC_EDITW;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    DWORD exStyle = 0;
    switch (row.kind) {
    case look::Kind::SeveralLineBox:
        style |= WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL;
        break;
    case look::Kind::OneLineBox:
        style |= WS_BORDER | ES_READONLY | ES_AUTOHSCROLL;
        break;
    case look::Kind::Button:
        className = WC_BUTTONW;
        style |= BS_OWNERDRAW;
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
void placeControls(Form1& form) {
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

void addTooltip(Form1& form, HWND control, const std::wstring& text) {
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
void describeControls(Form1& form) {
    comOf(form);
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

// What the first frame does not need waits until just after it, before any
// input is read: COM, the accessibility service with the controls' names,
// the tips, and the boxes' own copying. With a screen reader running, it
// comes before the window shows, so that the reader finds every name when it
// first asks.
void finishStarting(Form1& form) {
    if (form.started) {
        return;
    }
    form.started = true;
    for (const look::ControlLook& row : look::Controls) {
        if (row.kind == look::Kind::SeveralLineBox) {
            textbox::keepSoftBreaks(form.control(row.control));
        }
    }
    describeControls(form);
}

HBITMAP loadBitmap(HINSTANCE instance, int id) {
    return static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// Twice the pixels on a screen of more than 96 dpi.
HBITMAP emblemOf(Form1& form) {
    const bool large = form.dpi > USER_DEFAULT_SCREEN_DPI;
    if (form.emblem.get() == nullptr || form.emblemLarge != large) {
        form.emblem =
            GdiObject<HBITMAP>(loadBitmap(form.instance, large ? IDB_EMBLEM_2X : IDB_EMBLEM));
        form.emblemLarge = large;
    }
    return form.emblem.get();
}

// --- Showing the screen ------------------------------------------------------

void showView(Form1& form) {
    const screen::View& view = form.screen.view();
    SetWindowTextW(form.window, wideText(view.caption).c_str());
    // Every box shows the start of its text: the first line of a long
    // question, the "(" of a long reference.
    textbox::showLines(form.control(screen::Control::Text1), boxLines(view.text1));
    textbox::showLines(form.control(screen::Control::Text2), boxLines(view.text2));
    textbox::showLine(form.control(screen::Control::Text3), wideText(view.text3));
    const HWND counter = form.control(screen::Control::Text4);
    textbox::showLine(counter, wideText(view.text4));
    if (form.accessibility) {
        form.accessibility->setDescription(counter, view.counterDescription);
    }

    EnableWindow(form.control(screen::Control::Command2), view.resetEnabled);
    EnableWindow(form.control(screen::Control::Command3), view.answerEnabled);
}

void settle(Form1& form, const screen::Outcome& outcome);

void showDialog(Form1& form, look::Dialog dialog, const std::string& text) {
    const std::wstring title = wideText(look::dialogTitle(dialog));
    if (dialog == look::Dialog::About) {
        MessageBoxW(form.window, wideText(text).c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
    } else {
        showTextDialog(form.instance, form.window, title.c_str(), text);
    }
}

// The request, what the screen shows, the focus, and what a screen reader
// says of the change.
void carryOut(Form1& form, const screen::Outcome& outcome) {
    switch (outcome.request) {
    case screen::Request::None:
        break;
    case screen::Request::ChooseQuiz:
        comOf(form);
        if (const auto path = askForQuiz(form.window, form.screen.quizFolder())) {
            settle(form, form.screen.open(*path)); // never closes the program
        }
        break;
    case screen::Request::ShowCheck:
        showDialog(form, look::Dialog::CheckQuiz, outcome.text);
        break;
    case screen::Request::SaveWebPage:
        if (const auto path = askWhereToSave(form.window, outcome.text)) {
            settle(form, form.screen.saveWebPage(*path)); // never closes the program
        }
        break;
    case screen::Request::ShowAbout:
        showDialog(form, look::Dialog::About, outcome.text);
        break;
    }
    showView(form);
    if (outcome.focus) {
        SetFocus(form.control(*outcome.focus));
    }
    if (!outcome.announcement.empty()) {
        Accessibility::announce(form.liveRegion, outcome.announcement);
    }
}

// After every call to the screen: first its report, if any; a report that
// closes the program closes the window with a failure status.
void settle(Form1& form, const screen::Outcome& outcome) {
    if (outcome.report) {
        showReport(form.window, *outcome.report);
        if (outcome.report->closesProgram()) {
            form.exitStatus = 1;
            DestroyWindow(form.window);
            return;
        }
    }
    carryOut(form, outcome);
}

void perform(Form1& form, screen::Action action) {
    settle(form, form.screen.perform(action));
}

// The button of a command key: the command runs now, and the button looks
// pressed for a moment.
void pressByKey(Form1& form, const screen::ButtonControl& button) {
    const HWND buttonWindow = form.control(button.control);
    if (!IsWindowEnabled(buttonWindow)) {
        return;
    }
    Button_SetState(buttonWindow, TRUE);
    SetTimer(form.window, PressedLookTimer, static_cast<UINT>(look::PressLook.count()), nullptr);
    perform(form, button.action);
}

// An action from a key or the menu: a button's as if its button were pressed.
void runAction(Form1& form, screen::Action action) {
    for (const screen::ButtonControl& button : screen::Buttons) {
        if (button.action == action) {
            pressByKey(form, button);
            return;
        }
    }
    perform(form, action);
}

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

// The context menu of the background and the emblem: the window's own
// actions. At `where` on the screen, or under the window's top left corner
// when it comes from the keyboard.
void showContextMenu(Form1& form, POINT where) {
    if (where.x == -1 && where.y == -1) {
        where = {0, 0};
        ClientToScreen(form.window, &where);
    }
    const HMENU menu = CreatePopupMenu();
    for (const screen::Action action : screen::ContextMenu) {
        const bool checked = action == screen::Action::Shuffle && form.screen.shuffle();
        AppendMenuW(menu, MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED),
                    FirstMenuId + static_cast<UINT>(action), menuText(action).c_str());
    }
    const auto chosen =
        static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                         where.x, where.y, 0, form.window, nullptr));
    DestroyMenu(menu);
    if (chosen >= FirstMenuId) {
        runAction(form, static_cast<screen::Action>(chosen - FirstMenuId));
    }
}

// --- Messages ----------------------------------------------------------------

BOOL onNcCreate(HWND window, LPCREATESTRUCTW create) {
    auto* form = static_cast<Form1*>(create->lpCreateParams);
    form->window = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    return FORWARD_WM_NCCREATE(window, create, DefWindowProcW);
}

BOOL onCreate(HWND window, LPCREATESTRUCTW) {
    Form1& form = formOf(window);
    form.dpi = GetDpiForWindow(window);
    form.fonts = Fonts(form.dpi);
    for (const look::ControlLook& row : look::Controls) {
        form.controls[indexOf(row.control)] = makeControl(form, row);
        form.faces[indexOf(row.control)] =
            GdiObject<HBRUSH>(CreateSolidBrush(layout::colourRef(row.face)));
    }
    return TRUE;
}

void onDestroy(HWND window) {
    Form1& form = formOf(window);
    if (form.accessibility) {
        for (const HWND control : form.controls) {
            form.accessibility->forget(control);
        }
        form.accessibility->forget(form.liveRegion);
    }
    PostQuitMessage(form.exitStatus);
}

void onNcDestroy(HWND window) {
    const std::unique_ptr<Form1> form(&formOf(window));
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

// Every click counts: an owner-drawn button reports the second of two quick
// clicks as a double click.
void onCommand(HWND window, int id, HWND, UINT notification) {
    if (notification != BN_CLICKED && notification != BN_DOUBLECLICKED) {
        return;
    }
    Form1& form = formOf(window);
    for (const screen::ButtonControl& button : screen::Buttons) {
        if (id - FirstControlId == static_cast<int>(indexOf(button.control))) {
            perform(form, button.action);
            return;
        }
    }
}

BOOL onEraseBackground(HWND window, HDC dc) {
    RECT area;
    GetClientRect(window, &area);
    FillRect(dc, &area, formOf(window).background.get());
    return TRUE;
}

// The boxes are read-only, and ask for their colours as static controls do.
HBRUSH onBoxColour(HWND window, HDC dc, HWND box, int) {
    Form1& form = formOf(window);
    const look::ControlLook* row = rowOf(box);
    if (!isBox(row)) {
        return form.background.get();
    }
    SetTextColor(dc, layout::colourRef(row->text));
    SetBkColor(dc, layout::colourRef(row->face));
    return form.faces[indexOf(row->control)].get();
}

void drawEmblem(Form1& form, const DRAWITEMSTRUCT& item) {
    const HBITMAP bitmap = emblemOf(form);
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    const HDC source = CreateCompatibleDC(item.hDC);
    {
        const SelectedObject selected(source, bitmap);
        const RECT& area = item.rcItem;
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        if (width == size.bmWidth && height == size.bmHeight) {
            BitBlt(item.hDC, area.left, area.top, width, height, source, 0, 0, SRCCOPY);
        } else {
            SetStretchBltMode(item.hDC, HALFTONE);
            StretchBlt(item.hDC, area.left, area.top, width, height, source, 0, 0, size.bmWidth,
                       size.bmHeight, SRCCOPY);
        }
    }
    DeleteDC(source);
}

void onDrawItem(HWND window, const DRAWITEMSTRUCT* item) {
    Form1& form = formOf(window);
    const look::ControlLook* row = rowOf(item->hwndItem);
    if (row == nullptr) {
        return;
    }
    if (row->kind == look::Kind::Picture) {
        drawEmblem(form, *item);
    } else if (row->kind == look::Kind::Button) {
        drawButtonFace(*item, {form.faces[indexOf(row->control)].get(), form.focusFrame.get(),
                               layout::colourRef(row->text), layout::colourRef(look::DisabledText),
                               form.fonts.of(row->pointTenths)});
    }
}

void onTimer(HWND window, UINT id) {
    if (id != PressedLookTimer) {
        return;
    }
    KillTimer(window, id);
    const Form1& form = formOf(window);
    for (const screen::ButtonControl& button : screen::Buttons) {
        Button_SetState(form.control(button.control), FALSE);
    }
}

// The focus comes back to the control that had it when the window is
// active again.
void onActivate(HWND window, UINT state, HWND, BOOL minimized) {
    Form1& form = formOf(window);
    if (state == WA_INACTIVE) {
        form.focusWhenInactive = GetFocus();
    } else if (!minimized) {
        SetFocus(form.focusWhenInactive ? form.focusWhenInactive
                                        : form.control(screen::Control::Command1));
    }
}

void onContextMenu(HWND window, HWND clicked, UINT x, UINT y) {
    Form1& form = formOf(window);
    if (clicked == window || clicked == form.control(screen::Control::Image1)) {
        showContextMenu(form, {static_cast<short>(x), static_cast<short>(y)});
    }
}

void onDropFiles(HWND window, HDROP drop) {
    Form1& form = formOf(window);
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 1) {
        std::wstring path(DragQueryFileW(drop, 0, nullptr, 0), L'\0');
        DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size() + 1));
        form.droppedQuiz = std::filesystem::path(path);
        PostMessageW(window, OpenDroppedQuiz, 0, 0);
    }
    DragFinish(drop);
}

void openDroppedQuiz(Form1& form) {
    if (std::optional<std::filesystem::path> path = std::exchange(form.droppedQuiz, {})) {
        settle(form, form.screen.open(*path));
    }
}

// The window follows its monitor's DPI, as the system suggests.
void onDpiChanged(HWND window, const RECT& suggested) {
    Form1& form = formOf(window);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    placeControls(form);
    // The boxes' lines are wrapped anew for the new sizes.
    for (const look::ControlLook& row : look::Controls) {
        if (row.kind == look::Kind::SeveralLineBox) {
            SetWindowTextW(form.control(row.control), L"");
        }
    }
    showView(form);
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
    default:
        return std::nullopt;
    }
}

bool held(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

} // namespace

namespace form1 {

HWND open(HINSTANCE instance, screen::Screen& screen, const screen::Outcome& started,
          int showCommand) {
    if (!registerClass(instance)) {
        return nullptr;
    }
    auto form = std::make_unique<Form1>(instance, screen);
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
    Form1& owned = *form.release();       // the window's own now, deleted with it
    if (owned.dpi != GetDpiForSystem()) { // a monitor of a DPI of its own
        const RECT centred = centredPlace(primary, owned.dpi);
        SetWindowPos(window, nullptr, centred.left, centred.top, centred.right - centred.left,
                     centred.bottom - centred.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    carryOut(owned, started); // the texts before the window shows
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

bool takeKey(HWND window, const MSG& message) {
    if (message.message != WM_KEYDOWN ||
        (message.hwnd != window && GetAncestor(message.hwnd, GA_ROOT) != window) || held(VK_MENU)) {
        return false;
    }
    Form1& form = formOf(window);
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
            runAction(form, binding.action);
            return true;
        }
    }
    return false;
}

} // namespace form1
