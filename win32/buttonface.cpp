/*
 * Paints an owner-drawn button from its DRAWITEMSTRUCT state bits: face, focus frame, edge,
 * caption and focus rectangle, in that order so each lies over the one before.
 */
#include "buttonface.h"

#include "selectedobject.h"

#include <string>

void drawButtonFace(const DRAWITEMSTRUCT& item, const ButtonLook& look) {
    const HDC dc = item.hDC;
    RECT area = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;

    FillRect(dc, &area, look.face);
    if (focused) {
        FrameRect(dc, &area, look.focusFrame);
        // The edge is drawn inside the one-pixel focus frame, so it does not cover it.
        InflateRect(&area, -1, -1);
    }
    DrawEdge(dc, &area, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(item.hwndItem)), L'\0');
    // Size plus one leaves room for the terminator that GetWindowTextW writes; std::wstring keeps
    // that slot past its size.
    GetWindowTextW(item.hwndItem, caption.data(), static_cast<int>(caption.size() + 1));
    RECT textArea = area;
    if (pressed) {
        OffsetRect(&textArea, 1, 1);
    }
    const SelectedObject selected(dc, look.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled ? look.disabledText : look.text);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textArea,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    if (focused) {
        RECT focus = area;
        InflateRect(&focus, -3, -3);
        SetTextColor(dc, look.text);
        DrawFocusRect(dc, &focus);
    }
}
