#pragma once

#include <string_view>
#include <windows.h>

// Shows `utf8` in a modal window titled `title`, in a read-only box the user
// can read, select and copy, with an OK button.
void showTextDialog(HINSTANCE instance, HWND owner, const wchar_t* title, std::string_view utf8);
