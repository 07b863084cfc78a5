#pragma once

#include "check/checksheet.h"

#include <windows.h>

// The Check Quiz dialog: the summary, the findings as a list with the chosen
// one in full under it and a way to copy its fix, and the pairs as a table,
// where choosing a finding shows its pair; Copy all copies the whole as text.
namespace checkdialog {

// The controls' numbers; Close is IDCANCEL.
enum Id : int {
    Summary = 100,
    FindingsTitle,
    Findings,
    Details,
    CopyFix,
    PairsTitle,
    Pairs,
    CopyAll,
};

// Shows `sheet` in a dialog modal to `owner`, until it is closed.
void show(HINSTANCE instance, HWND owner, const check::CheckSheet& sheet);

// The same dialog, modeless and hidden, for the caller to show or destroy.
HWND open(HINSTANCE instance, HWND owner, const check::CheckSheet& sheet);

} // namespace checkdialog
