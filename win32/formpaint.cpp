#include "buttonface.h"
#include "form.h"
#include "resource.h"
#include "selectedobject.h"

namespace form1 {

namespace look = screen::look;

namespace {

HBITMAP loadBitmap(HINSTANCE instance, int id) {
    return static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// Twice the pixels on a screen of more than 96 dpi.
HBITMAP emblemOf(Form& form) {
    const bool large = form.dpi > USER_DEFAULT_SCREEN_DPI;
    if (form.emblem.get() == nullptr || form.emblemLarge != large) {
        form.emblem =
            GdiObject<HBITMAP>(loadBitmap(form.instance, large ? IDB_EMBLEM_2X : IDB_EMBLEM));
        form.emblemLarge = large;
    }
    return form.emblem.get();
}

void drawEmblem(Form& form, const DRAWITEMSTRUCT& item) {
    const HBITMAP bitmap = emblemOf(form);
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    const HDC source = CreateCompatibleDC(item.hDC);
    {
        const SelectedObject selected(source, bitmap);
        const RECT& area = item.rcItem;
        const int width = area.right - area.left;
        const int height = area.bottom - area.top;
        if (width == size.bmWidth && height == size.bmHeight) {
            BitBlt(item.hDC, area.left, area.top, width, height, source, 0, 0, SRCCOPY);
        } else {
            SetStretchBltMode(item.hDC, HALFTONE);
            StretchBlt(item.hDC, area.left, area.top, width, height, source, 0, 0, size.bmWidth,
                       size.bmHeight, SRCCOPY);
        }
    }
    DeleteDC(source);
}

} // namespace

BOOL onEraseBackground(HWND window, HDC dc) {
    RECT area;
    GetClientRect(window, &area);
    FillRect(dc, &area, formOf(window).background.get());
    return TRUE;
}

// The boxes are read-only, and ask for their colours as static controls do.
HBRUSH onBoxColour(HWND window, HDC dc, HWND box, int) {
    Form& form = formOf(window);
    const look::ControlLook* row = rowOf(box);
    if (!isBox(row)) {
        return form.background.get();
    }
    SetTextColor(dc, colourRef(row->text));
    SetBkColor(dc, colourRef(row->face));
    return form.faces[indexOf(row->control)].get();
}

void onDrawItem(HWND window, const DRAWITEMSTRUCT* item) {
    Form& form = formOf(window);
    const look::ControlLook* row = rowOf(item->hwndItem);
    if (row == nullptr) {
        return;
    }
    if (row->kind == look::Kind::Picture) {
        drawEmblem(form, *item);
    } else if (row->kind == look::Kind::Button) {
        drawButtonFace(*item, {form.faces[indexOf(row->control)].get(), form.focusFrame.get(),
                               colourRef(row->text), colourRef(look::DisabledText),
                               form.fonts.of(row->pointTenths)});
    }
}

} // namespace form1
