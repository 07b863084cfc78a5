// The reference of the start-up figure: a window of the main window's size,
// style and title with one label in its font, ended after its first frame
// as the start-up probe is.
#include "firstframe.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = CreateSolidBrush(RGB(0x00, 0xFF, 0x00));
    windowClass.lpszClassName = L"Pellucor.LabelProbe";
    RegisterClassExW(&windowClass);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT area{0, 0, 394, 361};
    AdjustWindowRectEx(&area, style, FALSE, 0);
    const HWND window = CreateWindowExW(
        0, windowClass.lpszClassName, L"Pellucor", style, CW_USEDEFAULT, CW_USEDEFAULT,
        area.right - area.left, area.bottom - area.top, nullptr, nullptr, instance, nullptr);
    const HWND label = CreateWindowExW(0, L"STATIC", L"Pellucor", WS_CHILD | WS_VISIBLE, 8, 8, 377,
                                       129, window, nullptr, instance, nullptr);
    const HFONT font = CreateFontW(-18, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                   DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    firstframe::quitAfterFirstFrame();
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    DeleteObject(font);
    return static_cast<int>(message.wParam);
}
