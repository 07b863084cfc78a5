/*
 * Carries out the screen's outcomes on the quiz window. Helpers find the Form behind a window
 * handle and the look's row behind a control. Form's verbs set the caption, the boxes' text and
 * reading direction, the buttons' enabled state, a brief pressed look, the focus and spoken
 * announcements. A control's id is FirstControlId plus its screen::Control value.
 */
#include "form.h"

#include "textbox.h"
#include "widetext.h"

#include <windowsx.h>

namespace form1 {

namespace look = screen::look;

// Casts whatever GWLP_USERDATA holds, so `window` must be the quiz window with its Form pointer
// already stored there.
Form& formOf(HWND window) {
    return *reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

const look::ControlLook* rowOf(HWND control) {
    // For example, id 103 gives index 3 and matches the row whose control has value 3. An id that
    // matches no row gives nullptr.
    const int index = GetDlgCtrlID(control) - FirstControlId;
    for (const look::ControlLook& row : look::Controls) {
        if (static_cast<int>(indexOf(row.control)) == index) {
            return &row;
        }
    }
    return nullptr;
}

bool isBox(const look::ControlLook* row) {
    return row != nullptr &&
           (row->kind == look::Kind::SeveralLineBox || row->kind == look::Kind::OneLineBox);
}

ComApartment& Form::com() {
    // The apartment is made only on the first call, so COM is initialised once and stays until the
    // Form ends.
    if (!comApartment) {
        comApartment.emplace();
    }
    return *comApartment;
}

// The window closes with a failure status.
void Form::close() {
    exitStatus = 1;
    DestroyWindow(window);
}

void Form::showView(const screen::View& view) {
    SetWindowTextW(window, wideText(view.caption).c_str());
    // Every box shows the start of its text, reading the way the screen
    // says: the first line of a long question, the "(" of a long reference.
    const auto fromRight = [&](screen::Control box) {
        // Besides reporting the direction, the lambda applies it to the box, so each box is set up
        // before its text is shown.
        const bool right = view.direction(box) == quiz::Direction::RightToLeft;
        readFromRight(*this, box, right);
        return right;
    };
    textbox::showLines(control(screen::Control::Text1), boxLines(view.question),
                       fromRight(screen::Control::Text1));
    textbox::showLines(control(screen::Control::Text2), boxLines(view.answerWords),
                       fromRight(screen::Control::Text2));
    textbox::showLine(control(screen::Control::Text3), wideText(view.reference),
                      fromRight(screen::Control::Text3));
    const HWND counter = control(screen::Control::Text4);
    // The counter always reads from the left, whatever the view's direction.
    textbox::showLine(counter, wideText(view.counter), false);
    // accessibility stays empty until it is made, and the counter's description is skipped until
    // then.
    if (accessibility) {
        accessibility->setDescription(counter, view.counterDescription);
    }
    EnableWindow(control(screen::Control::Command2), view.resetEnabled);
    EnableWindow(control(screen::Control::Command3), view.answerEnabled);
}

// For a moment, as after a click.
void Form::showPressed(screen::Control button) {
    Button_SetState(control(button), TRUE);
    // The timer, with id PressedLookTimer, ends the pressed look after look::PressLook. Setting it
    // again during a press restarts it.
    SetTimer(window, PressedLookTimer, static_cast<UINT>(look::PressLook.count()), nullptr);
}

void Form::focus(screen::Control which) {
    SetFocus(control(which));
}

void Form::announce(const std::string& words) {
    Accessibility::announce(liveRegion, words);
}

} // namespace form1
