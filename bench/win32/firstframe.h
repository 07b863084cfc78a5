#pragma once

#include <windows.h>

// Ends the program once its first frame is painted: every window of the
// thread painted, and no paint pending. A hook of the thread's own sees each
// message taken from the queue; at the start and after each paint it posts
// itself a note, and when a note comes back with no paint pending, the
// program quits. (A window may be painted before the loop takes any paint.)
namespace firstframe {

inline constexpr UINT Check = WM_APP + 0x3F00;

inline LRESULT CALLBACK watch(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        if (message->message == WM_PAINT) {
            PostThreadMessageW(GetCurrentThreadId(), Check, 0, 0);
        } else if (message->message == Check && message->hwnd == nullptr &&
                   (HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) == 0) {
            PostQuitMessage(0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

inline void quitAfterFirstFrame() {
    SetWindowsHookExW(WH_GETMESSAGE, watch, nullptr, GetCurrentThreadId());
    PostThreadMessageW(GetCurrentThreadId(), Check, 0, 0);
}

} // namespace firstframe
