/*
 * Copies text to the clipboard: globalCopy puts the text and its null into movable global memory,
 * and copyToClipboard opens and empties the clipboard, then hands that memory over as
 * CF_UNICODETEXT.
 */
#include "clipboard.h"

#include <cstring>

namespace {

// The text and its terminating null, in memory the clipboard can own.
HGLOBAL globalCopy(std::wstring_view text) {
    // The size includes the terminating null. For example, 3 characters take (3 + 1) * 2 = 8
    // bytes, since wchar_t is 2 bytes on Windows.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr) {
        return nullptr;
    }
    auto* into = static_cast<wchar_t*>(GlobalLock(memory));
    std::memcpy(into, text.data(), text.size() * sizeof(wchar_t));
    into[text.size()] = L'\0';
    GlobalUnlock(memory);
    return memory;
}

} // namespace

bool copyToClipboard(HWND owner, std::wstring_view text) {
    if (OpenClipboard(owner) == FALSE) {
        return false;
    }
    EmptyClipboard();
    const HGLOBAL memory = globalCopy(text);
    // When SetClipboardData succeeds, the clipboard owns the memory; it is freed here only when
    // the handover fails.
    const bool placed = memory != nullptr && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (memory != nullptr && !placed) {
        GlobalFree(memory);
    }
    CloseClipboard();
    return placed;
}
