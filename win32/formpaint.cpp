/*
 * Draws what the window draws itself: its background, the owner-drawn emblem and buttons, the
 * read-only boxes' colours, and a focus ring painted on the window around the focused control. The
 * ring is two bands, each ringWidth pixels: a halo just outside the control and a frame outside
 * that, so onFocusMoved must invalidate twice that width for both to be repainted. The emblem
 * bitmap is kept in the form and loaded again only when the DPI crosses 96.
 */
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
    // At 144 dpi `large` is true; a move from 144 to 120 dpi keeps the loaded bitmap, and only a
    // move to 96 loads the small one.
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
        // A bitmap that fits the control is copied as it is; any other size is stretched with
        // HALFTONE, which smooths the scaled pixels.
        if (width == size.bmWidth && height == size.bmHeight) {
            BitBlt(item.hDC, area.left, area.top, width, height, source, 0, 0, SRCCOPY);
        } else {
            SetStretchBltMode(item.hDC, HALFTONE);
            StretchBlt(item.hDC, area.left, area.top, width, height, source, 0, 0, size.bmWidth,
                       size.bmHeight, SRCCOPY);
        }
    }
    // The inner block ends first, so `selected` goes before the memory DC it was made on is
    // deleted.
    DeleteDC(source);
}

// Each line of the focus ring, in pixels at the window's DPI.
int ringWidth(const Form& form) {
    return look::pixels(look::FocusRingWidth * look::TwipsPerPixel, static_cast<int>(form.dpi));
}

// Where `control` stands in its window.
RECT placeOf(HWND control) {
    RECT place;
    GetWindowRect(control, &place);
    // The two points of the rectangle are turned from screen coordinates into the parent's client
    // coordinates, where the ring is painted.
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

RECT grown(RECT place, int by) {
    InflateRect(&place, by, by);
    return place;
}

// The `width` pixels just outside `inside`.
GdiObject<HRGN> frameOutside(const RECT& inside, int width) {
    const RECT outside = grown(inside, width);
    GdiObject<HRGN> frame(CreateRectRgnIndirect(&outside));
    const GdiObject<HRGN> hole(CreateRectRgnIndirect(&inside));
    // Taking the inner rectangle away leaves only the band between the two.
    CombineRgn(frame.get(), frame.get(), hole.get(), RGN_DIFF);
    return frame;
}

void paintFocusRing(const Form& form, HDC dc, HWND control) {
    const RECT place = placeOf(control);
    const int width = ringWidth(form);
    FillRgn(dc, frameOutside(place, width).get(), form.focusHalo.get());
    // The frame starts where the halo ends, so the two bands together reach 2 × width beyond the
    // control.
    FillRgn(dc, frameOutside(grown(place, width), width).get(), form.focusFrame.get());
}

} // namespace

void onPaint(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    const HWND focused = GetFocus();
    // Only a child of this window that has a row in the look gets a ring, so a hidden live region
    // or a focus in another window gets none.
    if (focused != nullptr && GetParent(focused) == window && rowOf(focused) != nullptr) {
        paintFocusRing(formOf(window), dc, focused);
    }
    EndPaint(window, &paint);
}

// Only the ring's place: the controls themselves are not drawn again.
void onFocusMoved(HWND window, HWND control) {
    const GdiObject<HRGN> ring = frameOutside(placeOf(control), 2 * ringWidth(formOf(window)));
    InvalidateRgn(window, ring.get(), TRUE);
}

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
    // A static control that is not a box, such as the emblem, takes the window's background brush.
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
