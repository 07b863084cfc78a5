// What the page's script sees of the program: the look to build the
// controls from, and a Page whose every call answers with what to draw.
// Plain JavaScript objects and numbers, made here from the screen's types.

#include "page.h"

#include "screen/look.h"
#include "screen/programdirectory.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace web {

namespace {

using emscripten::val;
namespace look = screen::look;

// A JavaScript string of UTF-8 text.
val text(std::string_view utf8) {
    return val(std::string(utf8));
}

double pixels(int twips) {
    return static_cast<double>(twips) / look::TwipsPerPixel;
}

const char* kindName(look::Kind kind) {
    switch (kind) {
    case look::Kind::SeveralLineBox:
        return "severalLines";
    case look::Kind::OneLineBox:
        return "oneLine";
    case look::Kind::Button:
        return "button";
    case look::Kind::Picture:
        return "picture";
    }
    return "";
}

// The command a button runs.
std::optional<screen::Action> actionOfControl(screen::Control control) {
    for (const screen::ButtonControl& button : screen::Buttons) {
        if (button.control == control) {
            return button.action;
        }
    }
    return std::nullopt;
}

val actionValue(std::optional<screen::Action> action) {
    return action ? val(static_cast<int>(*action)) : val::null();
}

val controlLook(const look::ControlLook& row) {
    val control = val::object();
    const screen::ControlWords words = screen::controlWords(row.control);
    control.set("name", text(screen::controlName(row.control)));
    control.set("kind", kindName(row.kind));
    control.set("left", pixels(row.place.left));
    control.set("top", pixels(row.place.top));
    control.set("width", pixels(row.place.width));
    control.set("height", pixels(row.place.height));
    control.set("caption", text(row.caption));
    control.set("face", look::hexText(row.face));
    control.set("text", look::hexText(row.text));
    control.set("points", row.pointTenths / 10.0);
    control.set("accessibleName", text(words.name));
    control.set("description", text(words.description));
    control.set("action", actionValue(actionOfControl(row.control)));
    return control;
}

val menu() {
    val entries = val::array();
    for (const screen::Action action : screen::ContextMenu) {
        val entry = val::object();
        entry.set("action", static_cast<int>(action));
        entry.set("name", text(screen::actionName(action)));
        entry.set("checkable", action == screen::Action::Shuffle);
        entries.call<void>("push", entry);
    }
    return entries;
}

// Words of the page's own: its Open dialog and the dialogs' buttons.
val pageWords() {
    val words = val::object();
    words.set("reportTitle", text(look::dialogTitle(look::Dialog::Report)));
    words.set("openTitle", text(look::dialogTitle(look::Dialog::OpenQuiz)));
    words.set("checkTitle", text(look::dialogTitle(look::Dialog::CheckQuiz)));
    words.set("aboutTitle", text(look::dialogTitle(look::Dialog::About)));
    words.set("openPrompt",
              text("A quiz is a folder that holds questions.txt and answers.txt. Choose the "
                   "folder, or both files; or drop either on the page."));
    words.set("chooseFolder", text("Folder\u2026"));
    words.set("chooseFiles", text("Files\u2026"));
    words.set("cancel", text("Cancel"));
    words.set("ok", text("OK"));
    words.set("close", text("Close"));
    return words;
}

// Everything the page is built from.
val lookOfPage() {
    val page = val::object();
    page.set("width", pixels(look::ClientArea.width));
    page.set("height", pixels(look::ClientArea.height));
    page.set("background", look::hexText(look::Background));
    page.set("disabledText", look::hexText(look::DisabledText));
    page.set("boxBorder", look::hexText(look::BoxBorder));
    page.set("buttonBorder", look::hexText(look::ButtonBorder));
    page.set("focusBorder", look::hexText(look::FocusBorder));
    val faces = val::array();
    for (const std::string_view face : look::FontFaces) {
        faces.call<void>("push", text(face));
    }
    page.set("fontFaces", faces);
    page.set("fontWeight", look::FontWeight);
    page.set("pressLook", static_cast<double>(look::PressLook.count()));
    val controls = val::array();
    for (const look::ControlLook& row : look::Controls) {
        controls.call<void>("push", controlLook(row));
    }
    page.set("controls", controls);
    page.set("menu", menu());
    page.set("words", pageWords());
    return page;
}

val viewValue(const screen::View& view) {
    val drawn = val::object();
    drawn.set("caption", text(view.caption));
    drawn.set("text1", text(view.text1));
    drawn.set("text2", text(view.text2));
    drawn.set("text3", text(view.text3));
    drawn.set("text4", text(view.text4));
    drawn.set("counterDescription", text(view.counterDescription));
    drawn.set("resetEnabled", view.resetEnabled);
    drawn.set("answerEnabled", view.answerEnabled);
    return drawn;
}

val reportValue(const std::optional<screen::Report>& report) {
    if (!report) {
        return val::null();
    }
    val shown = val::object();
    shown.set("heading", text(report->heading));
    shown.set("body", text(report->body));
    shown.set("closesProgram", report->closesProgram());
    return shown;
}

const char* requestName(screen::Request request) {
    switch (request) {
    case screen::Request::None:
        return "none";
    case screen::Request::ChooseQuiz:
        return "chooseQuiz";
    case screen::Request::ShowCheck:
        return "showCheck";
    case screen::Request::ShowAbout:
        return "showAbout";
    case screen::Request::SaveWebPage:
        return "saveWebPage";
    }
    return "none";
}

val outcomeValue(const Page& page, const screen::Outcome& outcome, bool readAgain = false) {
    val shown = val::object();
    shown.set("view", viewValue(page.view()));
    shown.set("report", reportValue(outcome.report));
    shown.set("request", readAgain ? "readAgain" : requestName(outcome.request));
    shown.set("focus", outcome.focus ? text(screen::controlName(*outcome.focus)) : val::null());
    shown.set("announcement", text(outcome.announcement));
    shown.set("text", text(outcome.text));
    return shown;
}

std::vector<ChosenFile> chosenFiles(const val& files) {
    std::vector<ChosenFile> chosen;
    const auto count = files["length"].as<unsigned>();
    for (unsigned i = 0; i < count; ++i) {
        chosen.push_back({files[i]["name"].as<std::string>(), files[i]["size"].as<double>()});
    }
    return chosen;
}

val choiceValue(const Choice& choice) {
    val shown = val::object();
    val read = val::array();
    for (const FileToRead& file : choice.read) {
        val one = val::object();
        one.set("index", file.index);
        one.set("path", file.path);
        read.call<void>("push", one);
    }
    shown.set("read", read);
    shown.set("report", reportValue(choice.refusal));
    return shown;
}

val start(Page& page, const std::string& pageQuiz) {
    return outcomeValue(page, page.start(pageQuiz));
}

val perform(Page& page, int action) {
    const Step step = page.perform(static_cast<screen::Action>(action));
    return outcomeValue(page, step.outcome, step.readAgain);
}

val actionOfKey(const Page& page, const std::string& key, bool ctrl, bool alt, bool shift,
                bool meta, bool inBox) {
    return actionValue(page.actionOfKey(key, ctrl, alt, shift, meta, inBox));
}

val choose(Page& page, const std::string& folder, const val& files) {
    return choiceValue(page.choose(folder, chosenFiles(files)));
}

val chooseAgain(Page& page, const val& files) {
    return choiceValue(page.chooseAgain(chosenFiles(files)));
}

val openChosen(Page& page) {
    return outcomeValue(page, page.openChosen());
}

val reloadChosen(Page& page) {
    return outcomeValue(page, page.reloadChosen());
}

val saveWebPage(Page& page, const std::string& source, const std::string& fileName) {
    const Page::Saved saved = page.saveWebPage(source, fileName);
    val shown = val::object();
    shown.set("path", saved.path);
    shown.set("report", reportValue(saved.report));
    return shown;
}

val failed(Page& page, const std::string& folder, int index, const std::string& reason) {
    return outcomeValue(page, page.failed(folder, index, reason));
}

std::string programDirectory() {
    return screen::programDirectory();
}

} // namespace

EMSCRIPTEN_BINDINGS(pellucor) {
    emscripten::function("look", &lookOfPage);
    emscripten::function("programDirectory", &programDirectory);
    emscripten::class_<Page>("Page")
        .constructor<>()
        .function("start", &start)
        .function("perform", &perform)
        .function("actionOfKey", &actionOfKey)
        .function("choose", &choose)
        .function("chooseAgain", &chooseAgain)
        .function("openChosen", &openChosen)
        .function("reloadChosen", &reloadChosen)
        .function("failed", &failed)
        .function("saveWebPage", &saveWebPage)
        .function("shuffle", &Page::shuffle);
}

} // namespace web
