#include "startview.h"

#include "screen/controls.h"
#include "screen/look.h"
#include "sound/cueservice.h"

#include <array>
#include <cstdio>

namespace shell {

namespace {

namespace look = screen::look;

// No cue plays while the start view is worked out.
class Silence : public CueService {
public:
    void playCue(std::string_view /*name*/) override {}
    void setQuizFolder(std::filesystem::path /*folder*/) override {}
};

// A length in the look's pixels, as CSS takes a number: "8", "13.5".
std::string number(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%g", value);
    return text.data();
}

std::string pixels(int twips) {
    return number(static_cast<double>(twips) / look::TwipsPerPixel);
}

// The window is drawn at one scale, var(--u) CSS px to a pixel of the look:
// as large as the page leaves room for, with a margin of the background.
// Everything in it is laid out at that size, so its text stays sharp.
std::string scaled(const std::string& lookPixels) {
    return "calc(" + lookPixels + " * var(--u))";
}

std::string scaledTwips(int twips) {
    return scaled(pixels(twips));
}

// Each control's place, colours and font size (points, 4/3 of a pixel).
std::string controlRule(const look::ControlLook& row) {
    return "#" + std::string(screen::controlName(row.control)) +
           " { left: " + scaledTwips(row.place.left) + "; top: " + scaledTwips(row.place.top) +
           ";\n  width: " + scaledTwips(row.place.width) +
           "; height: " + scaledTwips(row.place.height) +
           "; background-color: " + look::hexText(row.face) +
           ";\n  color: " + look::hexText(row.text) +
           "; font-size: " + scaled(number(row.pointTenths * 4.0 / 30.0)) + "; }\n";
}

// The scale at which the window fills the page, with the page's height in
// `unit`.
std::string scaleIn(const std::string& width, const std::string& height, std::string_view unit) {
    return "min((100vw - 4vmin) / " + width + ", (100" + std::string(unit) + " - 4vmin) / " +
           height + ")";
}

std::string styleSheet() {
    std::string faces;
    for (const std::string_view face : look::FontFaces) {
        faces += "\"" + std::string(face) + "\", ";
    }
    const std::string width = pixels(look::ClientArea.width);
    const std::string height = pixels(look::ClientArea.height);
    std::string css;
    for (const look::ControlLook& row : look::Controls) {
        css += controlRule(row);
    }
    const std::string ring =
        "max(" + number(look::FocusRingWidth) + "px, " + scaled(number(look::FocusRingWidth)) + ")";
    // A browser without the dvh unit (before 2022) takes the vh before it,
    // and leaves the rule in @supports out.
    css +=
        "html, body { margin: 0; min-height: 100%; background: " + look::hexText(look::Background) +
        "; touch-action: manipulation;\n  overscroll-behavior: none; }\n" +
        "body { display: grid; place-items: center; min-height: 100vh; min-height: 100dvh; "
        "overflow: hidden; }\n" +
        "#Form1 { --u: " + scaleIn(width, height, "vh") +
        "; position: relative;\n  width: " + scaled(width) + "; height: " + scaled(height) +
        ";\n  -webkit-touch-callout: none; -webkit-user-select: none; user-select: none; }\n" +
        "@supports (height: 100dvh) { #Form1 { --u: " + scaleIn(width, height, "dvh") + "; } }\n" +
        "#Form1 > * { position: absolute; box-sizing: border-box; margin: 0;\n  font-family: " +
        faces + "sans-serif; font-weight: " + std::to_string(look::FontWeight) + "; }\n" +
        "#Form1 textarea, #Form1 input { border: " + scaled(number(look::BoxBorderWidth)) +
        " solid " + look::hexText(look::BoxBorder) + ";\n  padding: " + scaled("1") + " " +
        scaled("4") + "; resize: none; overflow-x: hidden;\n" +
        "  -webkit-user-select: text; user-select: text; }\n" +
        "#Form1 button { border: " + scaled(number(look::ButtonBorderWidth)) + " outset " +
        look::hexText(look::ButtonBorder) + "; padding: 0; }\n" +
        "#Form1 button:enabled:active, #Form1 button.pressed { border-style: inset; }\n" +
        "#Form1 button:disabled { color: " + look::hexText(look::DisabledText) + "; }\n" +
        "#Form1 button:focus { border-color: " + look::hexText(look::FocusBorder) + "; }\n" +
        "#Form1 > :focus { outline: " + ring + " solid " + look::hexText(look::FocusBorder) +
        "; outline-offset: " + ring + ";\n  box-shadow: 0 0 0 " + ring + " " +
        look::hexText(look::FocusHalo) + "; }\n" +
        // The system's colours where the user chose them (Windows' contrast
        // themes): the focus in the colour it marks a choice with.
        "@media (forced-colors: active) {\n"
        "  #Form1 > :focus { outline-color: Highlight; }\n"
        "  #Form1 button { border-color: ButtonText; }\n"
        "  #Form1 button:disabled { color: GrayText; border-color: GrayText; }\n"
        "  #Form1 textarea, #Form1 input { border-color: CanvasText; }\n}\n";
    return css;
}

std::string attribute(std::string_view name, std::string_view value) {
    return " " + std::string(name) + "=\"" + htmlText(value) + "\"";
}

// What each box shows at the start.
std::string_view textOf(screen::Control control, const screen::View& view) {
    switch (control) {
    case screen::Control::Text1:
        return view.question;
    case screen::Control::Text2:
        return view.answerWords;
    case screen::Control::Text3:
        return view.reference;
    case screen::Control::Text4:
        return view.counter;
    default:
        return "";
    }
}

bool disabled(screen::Control control, const screen::View& view) {
    return (control == screen::Control::Command2 && !view.resetEnabled) ||
           (control == screen::Control::Command3 && !view.answerEnabled);
}

// One control of the look: a box, a button or the emblem, described for a
// screen reader by the element after the window that holds its words.
std::string controlMarkup(const look::ControlLook& row, const screen::View& view,
                          std::string_view emblemSource) {
    const std::string name(screen::controlName(row.control));
    const screen::ControlWords words = screen::controlWords(row.control);
    const std::string common =
        attribute("id", name) + attribute("aria-describedby", name + "-description");
    const bool fromRight = view.direction(row.control) == quiz::Direction::RightToLeft;
    const std::string box = R"( readonly spellcheck="false")" +
                            attribute("dir", fromRight ? "rtl" : "ltr") +
                            attribute("aria-label", words.name);
    switch (row.kind) {
    case look::Kind::SeveralLineBox:
        // A line break straight after the tag is the parser's, not the text's.
        return "<textarea" + common + box + ">\n" + htmlText(textOf(row.control, view)) +
               "</textarea>";
    case look::Kind::OneLineBox:
        return "<input" + common + box + attribute("value", textOf(row.control, view)) + ">";
    case look::Kind::Button:
        return R"(<button type="button")" + common + attribute("title", words.description) +
               attribute("aria-label", words.name) +
               (disabled(row.control, view) ? " disabled" : "") +
               (row.control == screen::Control::Command1 ? " autofocus" : "") + ">" +
               htmlText(row.caption) + "</button>";
    case look::Kind::Picture:
        return "<img" + common + attribute("alt", words.name) +
               attribute("title", words.description) + R"( draggable="false")" +
               attribute("width", pixels(row.place.width)) +
               attribute("height", pixels(row.place.height)) + attribute("src", emblemSource) + ">";
    }
    return "";
}

std::string descriptionMarkup(const look::ControlLook& row, const screen::View& view) {
    const std::string name(screen::controlName(row.control));
    const std::string words = row.control == screen::Control::Text4
                                  ? view.counterDescription
                                  : screen::controlWords(row.control).description;
    return "<div" + attribute("id", name + "-description") + " hidden>" + htmlText(words) +
           "</div>";
}

} // namespace

screen::View startViewOf(const quiz::QuizSource& quiz) {
    Silence silence;
    screen::Screen screen({}, silence);
    static_cast<void>(screen.start(quiz));
    return screen.view();
}

std::string startViewMarkup(const screen::View& view, std::string_view emblemSource) {
    // An application to a screen reader, which hands it the keys (N, A, R
    // and the arrows) rather than taking them as its own moves.
    std::string markup = "<style>\n" + styleSheet() + "</style>\n" +
                         R"(<main id="Form1" role="application")" +
                         attribute("aria-label", view.caption) + ">";
    for (const look::ControlLook& row : look::Controls) {
        markup += controlMarkup(row, view, emblemSource);
    }
    markup += "</main>\n<div hidden>";
    for (const look::ControlLook& row : look::Controls) {
        markup += descriptionMarkup(row, view);
    }
    return markup + "</div>";
}

std::string htmlText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace shell
