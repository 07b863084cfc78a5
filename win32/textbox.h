#pragma once

#include <string>
#include <string_view>
#include <windows.h>

// The window's read-only text boxes (the system's EDIT control).
//
// A several-line box is given its text already broken into lines that fit
// its width, each ending in a soft line break (CR CR LF), as the control
// writes its own wrapping: Wine's box otherwise measures the whole rest of
// a paragraph again for every line it wraps, which took more than a second
// for an entry of 8192 characters with no blank.
//
// A box that reads from the right has each line it shows set in a
// right-to-left embedding (U+202B ... U+202C), as the system's box reads
// every line from the left whatever its style says under Wine: the "?" of a
// Hebrew question stands at its left end.
//
// The box takes the soft breaks and those marks back out of whatever it
// gives away, so it copies exactly the text it shows.
namespace textbox {

// Makes `box` give its text, and copy its selection, without soft breaks
// and without the marks of its lines' direction.
void keepSoftBreaks(HWND box);

// Makes Ctrl+A in `box` select all of it, as Windows users expect of a box
// and the system's box does not always do by itself.
void selectAllOnCtrlA(HWND box);

// Shows `text` (lines ending in CR LF) in a several-line box from its start,
// wrapped at the box's width, with a scroll bar only when it does not fit;
// each line read from the right when `fromRight`.
void showLines(HWND box, std::wstring_view text, bool fromRight);

// Shows `text` in a one-line box from its start, read from the right when
// `fromRight`.
void showLine(HWND box, std::wstring_view text, bool fromRight);

// `text` with a soft break wherever a line `width` pixels wide in `dc`'s font
// ends: after the last blank that fits, or where a word too long for a line
// has to break.
std::wstring softWrapped(HDC dc, std::wstring_view text, int width);

// `shown` without its soft breaks, and without the marks that set its lines
// in a right-to-left embedding.
std::wstring withoutSoftBreaks(std::wstring_view shown);

} // namespace textbox
