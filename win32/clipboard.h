#pragma once

#include <string_view>
#include <windows.h>

// Puts `text` on the clipboard as Unicode text, for `owner`. False when the
// clipboard could not be had.
bool copyToClipboard(HWND owner, std::wstring_view text);
