#pragma once

#include <windows.h>

namespace screen {
class Screen;
struct Outcome;
} // namespace screen

// The quiz window: a question, its answer and reference, a counter, the
// program's emblem and the three buttons NEXT, RESET and ANSWER, drawn from
// a screen that has started. A quiz folder, or one of its files, dropped on
// the window from Explorer takes the place of the quiz on show.
namespace form1 {

// Posted to the window once its first frame is painted: what the first
// frame does not need (COM, the accessibility service, the tips) follows,
// before any input is read.
inline constexpr UINT FinishStarting = WM_APP + 2;

// Opens the window, centred on the work area of the primary monitor, and
// carries out what follows the screen's start. The screen must outlive the
// window. Returns nullptr when the system cannot make the window, or when a
// report of the start closed it.
HWND open(HINSTANCE instance, screen::Screen& screen, const screen::Outcome& started,
          int showCommand);

// The window's keys, seen in the message loop before any control sees
// them: the commands of the screen's key map, the keys that open the
// context menu, Tab and Shift+Tab, Enter on a button, and Ctrl+A in a box.
// A letter is read from its WM_CHAR, after its WM_KEYDOWN is translated.
// True when the window took the message.
bool takeKey(HWND form, const MSG& message);

} // namespace form1
