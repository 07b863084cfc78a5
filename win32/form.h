#pragma once

#include "accessibility.h"
#include "colourref.h"
#include "comapartment.h"
#include "fonts.h"
#include "gdiobject.h"

#include "screen/look.h"
#include "screen/screen.h"
#include "screen/window.h"

#include <array>
#include <filesystem>
#include <optional>
#include <windows.h>

// The pieces of the quiz window (form1.h), file by file: the window and its
// placement (form1.cpp), what it does when its screen asks (form.cpp), its
// painting (formpaint.cpp), its keys (formkeys.cpp), and its menu and
// dialogs (formdialogs.cpp).
namespace form1 {

inline constexpr int FirstControlId = 100;
inline constexpr UINT_PTR PressedLookTimer = 1;

constexpr std::size_t indexOf(screen::Control control) {
    return static_cast<std::size_t>(control);
}

// The window's state, reached from the window through GWLP_USERDATA, and the
// verbs its screen carries out an outcome with.
struct Form final : screen::Window {
    Form(HINSTANCE instance, screen::Screen& screen) : instance(instance), screen(screen) {}

    void showReport(const screen::Report& report) override;
    void close() override;
    void askForQuiz(const std::filesystem::path& folder) override;
    void askWhereToSave(screen::look::Dialog dialog, const std::string& fileName) override;
    void showCheck(const check::CheckSheet& sheet) override;
    void showText(screen::look::Dialog dialog, const std::string& text) override;
    void showView(const screen::View& view) override;
    void showPressed(screen::Control button) override;
    void focus(screen::Control control) override;
    void announce(const std::string& words) override;

    HWND control(screen::Control which) const { return controls[indexOf(which)]; }
    // COM, made when first needed: for the accessibility service and the
    // Open dialog.
    ComApartment& com();

    HINSTANCE instance;
    screen::Screen& screen;
    HWND window = nullptr;
    std::array<HWND, screen::look::Controls.size()> controls{}; // by screen::Control
    HWND liveRegion = nullptr;
    HWND tooltip = nullptr;
    HWND focusWhenInactive = nullptr;
    UINT dpi = USER_DEFAULT_SCREEN_DPI;
    Fonts fonts;
    std::array<GdiObject<HBRUSH>, screen::look::Controls.size()> faces; // by screen::Control
    GdiObject<HBRUSH> background{CreateSolidBrush(colourRef(screen::look::Background))};
    GdiObject<HBRUSH> focusFrame{CreateSolidBrush(colourRef(screen::look::FocusBorder))};
    GdiObject<HBRUSH> focusHalo{CreateSolidBrush(colourRef(screen::look::FocusHalo))};
    GdiObject<HBITMAP> emblem; // the one for the window's DPI
    bool emblemLarge = false;
    // Made after the first frame, or when first needed.
    std::optional<ComApartment> comApartment;
    std::optional<Accessibility> accessibility;
    bool started = false;
    std::optional<std::filesystem::path> droppedQuiz;
    int exitStatus = 0;
};

Form& formOf(HWND window);

// The look's row of one of the window's controls; nullptr for any other window.
const screen::look::ControlLook* rowOf(HWND control);
bool isBox(const screen::look::ControlLook* row);

// Makes the box `box` read from the right, its text at the right, or from
// the left (form1.cpp).
void readFromRight(Form& form, screen::Control box, bool fromRight);

// Painting (formpaint.cpp). The control with the focus has a ring around
// it on the window's background, as on the web page: a halo next to it and
// a border outside that, each look::FocusRingWidth wide at 96 dpi.
BOOL onEraseBackground(HWND window, HDC dc);
void onPaint(HWND window);
// Repaints the ring's place around `control`, which took or lost the focus.
void onFocusMoved(HWND window, HWND control);
HBRUSH onBoxColour(HWND window, HDC dc, HWND box, int);
void onDrawItem(HWND window, const DRAWITEMSTRUCT* item);

// The context menu (formdialogs.cpp): the window's own actions, at `where`
// on the screen for a right click on the background or the emblem.
void showContextMenu(Form& form, POINT where);
// From the keyboard: under the focused control's bottom left corner, its
// first entry selected.
void showContextMenuAtFocus(Form& form);

} // namespace form1
