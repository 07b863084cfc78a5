#pragma once

#include <cstdlib>
#include <windows.h>

// Ends the program once its first frame is painted: every window of the
// thread painted, and no paint pending. A hook of the thread's own sees each
// message taken from the queue; at the start and after each paint it posts
// itself a note, and when a note comes back with no paint pending, the
// process ends there, before anything else queued runs and without tearing
// the window down. (A window may be painted before the loop takes any paint.)
//
// With `after` set, the frame that counts is the first one once the message
// `after` has been taken from the queue: the program ready, all of its
// start-up done.
namespace firstframe {

inline constexpr UINT Check = WM_APP + 0x3F00;
inline UINT awaited = 0; // the message still to come before a frame counts

inline LRESULT CALLBACK watch(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        if (message->message == WM_PAINT ||
            (awaited != 0 && message->message == awaited && message->hwnd != nullptr)) {
            awaited = message->message == awaited ? 0 : awaited;
            PostThreadMessageW(GetCurrentThreadId(), Check, 0, 0);
        } else if (message->message == Check && message->hwnd == nullptr && awaited == 0 &&
                   (HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) == 0) {
            std::_Exit(0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

inline void quitAfterFirstFrame(UINT after = 0) {
    awaited = after;
    SetWindowsHookExW(WH_GETMESSAGE, watch, nullptr, GetCurrentThreadId());
    PostThreadMessageW(GetCurrentThreadId(), Check, 0, 0);
}

} // namespace firstframe
