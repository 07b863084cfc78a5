/*
 * Wraps text for read-only EDIT boxes itself, inserting CR CR LF soft breaks measured in the box's
 * font, and can set each line in a right-to-left embedding. Two subclasses can be hung on a box.
 * One answers WM_GETTEXT, WM_COPY and Ctrl+Insert with the text stripped of soft breaks and
 * embeddings; the other selects everything on Ctrl+A. showLines measures the text, decides on the
 * scroll bar, then sets the text. withoutSoftBreaks undoes both softWrapped and readFromRight.
 */
#include "textbox.h"

#include "clipboard.h"
#include "selectedobject.h"

#include <commctrl.h>
#include <vector>
#include <windowsx.h>

namespace textbox {

namespace {

constexpr std::wstring_view SoftBreak = L"\r\r\n";
constexpr std::wstring_view HardBreak = L"\r\n";
constexpr wchar_t RightToLeftEmbedding = L'\u202B';
constexpr wchar_t PopDirectionalFormatting = L'\u202C';
// The two ids differ so that both subclasses can sit on one box at once.
constexpr UINT_PTR SubclassId = 1;
constexpr UINT_PTR SelectAllId = 2;

// One paragraph (no line break in it) broken into lines that fit `width`.
void wrapParagraph(HDC dc, std::wstring_view paragraph, int width, std::wstring& wrapped) {
    if (paragraph.empty()) {
        return;
    }
    // Where each character ends, from the paragraph's start: one measure for
    // all of it.
    std::vector<int> ends(paragraph.size());
    SIZE size{};
    GetTextExtentExPointW(dc, paragraph.data(), static_cast<int>(paragraph.size()), 0, nullptr,
                          ends.data(), &size);
    std::size_t start = 0;
    int left = 0;
    // `left` is where the last line put out ended, so ends[i] - left is how far character i
    // reaches on the current line.
    while (start < paragraph.size()) {
        std::size_t fit = start;
        // For example, with width 100, left 0 and ends 40, 90, 130, fit stops at 2.
        while (fit < paragraph.size() && ends[fit] - left <= width) {
            ++fit;
        }
        if (fit == paragraph.size()) {
            wrapped += paragraph.substr(start);
            return;
        }
        std::size_t end = fit;
        // Backs up to just after the last blank among the characters that fit, so the blank stays
        // at the end of the line, before the break.
        while (end > start && paragraph[end - 1] != L' ') {
            --end;
        }
        if (end == start) { // no blank to break at: the word breaks where it must
            // When not even one character fits, one is taken anyway, so the loop always moves
            // forward.
            end = fit > start ? fit : start + 1;
        }
        wrapped += paragraph.substr(start, end - start);
        wrapped += SoftBreak;
        // The next line is measured from where this one ended.
        left = ends[end - 1];
        start = end;
    }
}

// Reads through DefSubclassProc, which bypasses giveText, so the soft breaks and marks are kept.
// The count actually copied can fall short of the length, so the string is cut to it.
std::wstring rawText(HWND box) {
    std::wstring text(static_cast<std::size_t>(DefSubclassProc(box, WM_GETTEXTLENGTH, 0, 0)),
                      L'\0');
    const auto copied = static_cast<std::size_t>(
        DefSubclassProc(box, WM_GETTEXT, text.size() + 1, reinterpret_cast<LPARAM>(text.data())));
    text.resize(copied);
    return text;
}

// Answers WM_GETTEXT with the text as the user sees it, cut to room - 1 characters plus a
// terminator. A room of 0 copies nothing.
LRESULT giveText(HWND box, WPARAM room, LPARAM buffer) {
    if (room == 0) {
        return 0;
    }
    const std::wstring text = withoutSoftBreaks(rawText(box));
    const std::size_t copied = std::min<std::size_t>(text.size(), room - 1);
    auto* destination = reinterpret_cast<wchar_t*>(buffer);
    text.copy(destination, copied);
    destination[copied] = L'\0';
    return static_cast<LRESULT>(copied);
}

// The selection's positions index the raw text, so the span is cut from it before cleaning. An
// empty selection, or one reaching past the end, copies nothing.
void copySelection(HWND box) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::wstring raw = rawText(box);
    if (start >= end || end > raw.size()) {
        return;
    }
    copyToClipboard(box, withoutSoftBreaks(std::wstring_view(raw).substr(start, end - start)));
}

LRESULT CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR) {
    switch (message) {
    case WM_GETTEXT:
        return giveText(box, wParam, lParam);
    case WM_COPY:
        copySelection(box);
        return 0;
    case WM_KEYDOWN: // Ctrl+Insert, which the box would copy by itself
        // Only Ctrl without Shift is taken here; every other Insert goes on to the box.
        if (wParam == VK_INSERT && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) >= 0) {
            copySelection(box);
            return 0;
        }
        break;
    // The subclass takes itself off as the box is finally destroyed.
    case WM_NCDESTROY:
        RemoveWindowSubclass(box, boxProcedure, SubclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

// Reads through the box's own procedure, so for a subclassed box this is the cleaned text that
// giveText returns.
std::wstring shownText(HWND box) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)), L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(box, text.data(), static_cast<int>(text.size() + 1))));
    return text;
}

// Each line of `lines` (which end in CR LF or CR CR LF) in a right-to-left
// embedding.
std::wstring readFromRight(std::wstring_view lines) {
    std::wstring embedded;
    embedded.reserve(lines.size() + 8);
    embedded += RightToLeftEmbedding;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const wchar_t c = lines[i];
        // The pop goes before the first CR of a line's break, so for CR CR LF it precedes both CRs
        // and leaves the break whole.
        if (c == L'\r' && (i == 0 || lines[i - 1] != L'\r')) {
            embedded += PopDirectionalFormatting;
        }
        embedded += c;
        if (c == L'\n') {
            // Each line after an LF opens its own embedding; the last one is closed after the
            // loop.
            embedded += RightToLeftEmbedding;
        }
    }
    embedded += PopDirectionalFormatting;
    return embedded;
}

// `text` without the embedding readFromRight sets each line in: a line's
// first mark and its last.
std::wstring withoutEmbeddings(std::wstring_view text) {
    std::wstring plain;
    plain.reserve(text.size());
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t next = text.find(L'\n', start);
        const std::size_t end = next == std::wstring_view::npos ? text.size() : next + 1;
        std::wstring_view line = text.substr(start, end - start);
        // Each line is split into its content and its trailing breaks, from its first CR, so the
        // marks are looked for just inside the breaks.
        const std::size_t breakAt = line.find(L'\r');
        const std::wstring_view breaks =
            breakAt == std::wstring_view::npos ? std::wstring_view() : line.substr(breakAt);
        line = line.substr(0, line.size() - breaks.size());
        // Either end alone, in a part of the text such as a selection.
        if (line.starts_with(RightToLeftEmbedding)) {
            line.remove_prefix(1);
        }
        if (line.ends_with(PopDirectionalFormatting)) {
            line.remove_suffix(1);
        }
        plain += line;
        plain += breaks;
        start = end;
    }
    return plain;
}

void toStart(HWND box) {
    Edit_SetSel(box, 0, 0);
    Edit_ScrollCaret(box);
}

// One more than the number of LFs, so text with no break counts as one line.
std::size_t lineCount(std::wstring_view text) {
    std::size_t lines = 1;
    for (const wchar_t c : text) {
        lines += c == L'\n' ? 1 : 0;
    }
    return lines;
}

// The width of the formatting rectangle. showLines adds the bar's width back when a bar is shown,
// to get the width without one.
int formatWidth(HWND box) {
    RECT area{};
    Edit_GetRect(box, &area);
    return area.right - area.left;
}

LRESULT CALLBACK selectAllProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR) {
    // Ctrl+A selects from 0 to the end (-1), and the key goes no further.
    if (message == WM_KEYDOWN && wParam == 'A' && GetKeyState(VK_CONTROL) < 0) {
        Edit_SetSel(box, 0, -1);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(box, selectAllProcedure, SelectAllId);
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

} // namespace

void keepSoftBreaks(HWND box) {
    SetWindowSubclass(box, boxProcedure, SubclassId, 0);
}

void selectAllOnCtrlA(HWND box) {
    SetWindowSubclass(box, selectAllProcedure, SelectAllId, 0);
}

// The scroll bar narrows the box, so the text is wrapped for the box without
// it first, and again for the narrower box when its lines do not fit. The bar
// is shown or hidden only while the box is empty, when the box has nothing to
// wrap anew.
void showLines(HWND box, std::wstring_view text, bool fromRight) {
    // Because shownText returns the cleaned text, showing the same text again skips the wrapping
    // and only moves back to the start.
    if (shownText(box) != text) {
        const bool barShown = (GetWindowStyle(box) & WS_VSCROLL) != 0;
        // The scroll bar's width at the box's DPI.
        const int bar = GetSystemMetricsForDpi(SM_CXVSCROLL, GetDpiForWindow(box));
        const int width = formatWidth(box) + (barShown ? bar : 0);
        const HDC dc = GetDC(box);
        std::wstring wrapped;
        bool barNeeded = false;
        {
            // Measures in the box's font; the previous object goes back into the DC before
            // ReleaseDC.
            const SelectedObject selected(dc, GetWindowFont(box));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            RECT area{};
            Edit_GetRect(box, &area);
            // Counts the whole lines that fit: a 200-pixel area with 16-pixel lines holds 12. A
            // font height of 0 counts none.
            const LONG fitting =
                metrics.tmHeight > 0 ? (area.bottom - area.top) / metrics.tmHeight : 0;
            wrapped = softWrapped(dc, text, width);
            // Wrapped at full width first. If that gives more lines than fit, it is wrapped again
            // with the bar's width taken off.
            barNeeded = lineCount(wrapped) > static_cast<std::size_t>(fitting);
            if (barNeeded) {
                wrapped = softWrapped(dc, text, width - bar);
            }
        }
        ReleaseDC(box, dc);
        if (barNeeded != barShown) {
            SetWindowTextW(box, L"");
            ShowScrollBar(box, SB_VERT, barNeeded);
        }
        SetWindowTextW(box, (fromRight ? readFromRight(wrapped) : wrapped).c_str());
    }
    toStart(box);
}

void showLine(HWND box, std::wstring_view text, bool fromRight) {
    if (shownText(box) != text) {
        SetWindowTextW(box, (fromRight ? readFromRight(text) : std::wstring(text)).c_str());
    }
    toStart(box);
}

std::wstring softWrapped(HDC dc, std::wstring_view text, int width) {
    std::wstring wrapped;
    wrapped.reserve(text.size() + text.size() / 8);
    for (std::size_t start = 0;;) {
        // Each CR LF ends a paragraph and is kept as a hard break. The text after the last one is
        // wrapped too, even when it is empty.
        const std::size_t end = text.find(HardBreak, start);
        wrapParagraph(dc, text.substr(start, end == std::wstring_view::npos ? end : end - start),
                      width, wrapped);
        if (end == std::wstring_view::npos) {
            return wrapped;
        }
        wrapped += HardBreak;
        start = end + HardBreak.size();
    }
}

std::wstring withoutSoftBreaks(std::wstring_view shown) {
    // The embeddings come out first, since readFromRight put each line's pop before its soft
    // break.
    const std::wstring text = withoutEmbeddings(shown);
    std::wstring plain;
    plain.reserve(text.size());
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(SoftBreak, start);
        // Keeps the text up to each CR CR LF and drops the break itself. For example, "ab
        // \r\r\ncd" gives "ab cd".
        plain += std::wstring_view(text).substr(start, at == std::wstring::npos ? at : at - start);
        if (at == std::wstring::npos) {
            return plain;
        }
        start = at + SoftBreak.size();
    }
}

} // namespace textbox
