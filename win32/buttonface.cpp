#include "buttonface.h"

#include "gdiobject.h"
#include "layout.h"
#include "selectedobject.h"

#include <string>

void drawButtonFace(const DRAWITEMSTRUCT& item, COLORREF face, HFONT font) {
    const HDC dc = item.hDC;
    RECT area = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;

    const GdiObject<HBRUSH> faceBrush(CreateSolidBrush(face));
    FillRect(dc, &area, faceBrush.get());
    if (focused) {
        FrameRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&area, -1, -1);
    }
    DrawEdge(dc, &area, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(item.hwndItem)), L'\0');
    GetWindowTextW(item.hwndItem, caption.data(), static_cast<int>(caption.size() + 1));
    RECT textArea = area;
    if (pressed) {
        OffsetRect(&textArea, 1, 1);
    }
    const SelectedObject selected(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, disabled ? layout::DisabledText : layout::ButtonText);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textArea,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

    if (focused) {
        RECT focus = area;
        InflateRect(&focus, -3, -3);
        SetTextColor(dc, layout::ButtonText);
        DrawFocusRect(dc, &focus);
    }
}
