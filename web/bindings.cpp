// What the page's script sees of the program: the look to build the
// controls from, and a Page whose every call answers with what to draw.
// Each answer is one JSON text, made here from the screen's types, which
// the script reads with JSON.parse: one crossing between the two sides.

#include "json.h"
#include "page.h"

#include "screen/look.h"
#include "shell/programdirectory.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace web {

namespace {

namespace look = screen::look;

double pixels(int twips) {
    return static_cast<double>(twips) / look::TwipsPerPixel;
}

std::string_view kindName(look::Kind kind) {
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

// The command a button runs, as a number for the script to hand back.
std::string actionOfControl(screen::Control control) {
    for (const screen::ButtonControl& button : screen::Buttons) {
        if (button.control == control) {
            return std::to_string(static_cast<int>(button.action));
        }
    }
    return "null";
}

std::string controlLook(const look::ControlLook& row) {
    const screen::ControlWords words = screen::controlWords(row.control);
    return JsonObject()
        .text("name", screen::controlName(row.control))
        .text("kind", kindName(row.kind))
        .number("left", pixels(row.place.left))
        .number("top", pixels(row.place.top))
        .number("width", pixels(row.place.width))
        .number("height", pixels(row.place.height))
        .text("caption", row.caption)
        .text("face", look::hexText(row.face))
        .text("text", look::hexText(row.text))
        .number("points", row.pointTenths / 10.0)
        .text("accessibleName", words.name)
        .text("description", words.description)
        .json("action", actionOfControl(row.control))
        .str();
}

std::string menu() {
    std::vector<std::string> entries;
    for (const screen::Action action : screen::ContextMenu) {
        entries.push_back(JsonObject()
                              .number("action", static_cast<int>(action))
                              .text("name", screen::actionName(action))
                              .flag("checkable", action == screen::Action::Shuffle)
                              .str());
    }
    return jsonArray(entries);
}

// Words of the page's own: its Open dialog and the dialogs' buttons.
std::string pageWords() {
    return JsonObject()
        .text("reportTitle", look::dialogTitle(look::Dialog::Report))
        .text("openTitle", look::dialogTitle(look::Dialog::OpenQuiz))
        .text("checkTitle", look::dialogTitle(look::Dialog::CheckQuiz))
        .text("aboutTitle", look::dialogTitle(look::Dialog::About))
        .text("openPrompt", "A quiz is a folder that holds questions.txt and answers.txt. "
                            "Choose the folder, or both files; or drop either on the page.")
        .text("chooseFolder", "Folder\u2026")
        .text("chooseFiles", "Files\u2026")
        .text("cancel", "Cancel")
        .text("ok", "OK")
        .text("close", "Close")
        .str();
}

// Everything the page is built from.
std::string lookOfPage() {
    std::vector<std::string> faces;
    for (const std::string_view face : look::FontFaces) {
        faces.push_back(jsonString(face));
    }
    std::vector<std::string> controls;
    for (const look::ControlLook& row : look::Controls) {
        controls.push_back(controlLook(row));
    }
    return JsonObject()
        .number("width", pixels(look::ClientArea.width))
        .number("height", pixels(look::ClientArea.height))
        .text("background", look::hexText(look::Background))
        .text("disabledText", look::hexText(look::DisabledText))
        .text("boxBorder", look::hexText(look::BoxBorder))
        .text("buttonBorder", look::hexText(look::ButtonBorder))
        .text("focusBorder", look::hexText(look::FocusBorder))
        .json("fontFaces", jsonArray(faces))
        .number("fontWeight", look::FontWeight)
        .number("pressLook", static_cast<double>(look::PressLook.count()))
        .json("controls", jsonArray(controls))
        .json("menu", menu())
        .json("words", pageWords())
        .str();
}

std::string viewJson(const screen::View& view) {
    return JsonObject()
        .text("caption", view.caption)
        .text("text1", view.question)
        .text("text2", view.answerWords)
        .text("text3", view.reference)
        .text("text4", view.counter)
        .text("counterDescription", view.counterDescription)
        .flag("resetEnabled", view.resetEnabled)
        .flag("answerEnabled", view.answerEnabled)
        .str();
}

std::string reportJson(const std::optional<screen::Report>& report) {
    if (!report) {
        return "null";
    }
    return JsonObject()
        .text("heading", report->heading)
        .text("body", report->body)
        .flag("closesProgram", report->closesProgram())
        .str();
}

std::string_view requestName(screen::Request request) {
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

std::string outcomeJson(const Page& page, const screen::Outcome& outcome, bool readAgain = false) {
    return JsonObject()
        .json("view", viewJson(page.view()))
        .json("report", reportJson(outcome.report))
        .text("request", readAgain ? "readAgain" : requestName(outcome.request))
        .json("focus", outcome.focus ? jsonString(screen::controlName(*outcome.focus)) : "null")
        .text("announcement", outcome.announcement)
        .text("text", outcome.text)
        .str();
}

std::vector<ChosenFile> chosenFiles(const emscripten::val& files) {
    std::vector<ChosenFile> chosen;
    const auto count = files["length"].as<unsigned>();
    for (unsigned i = 0; i < count; ++i) {
        chosen.push_back({files[i]["name"].as<std::string>(), files[i]["size"].as<double>()});
    }
    return chosen;
}

std::string choiceJson(const Choice& choice) {
    std::vector<std::string> read;
    for (const FileToRead& file : choice.read) {
        read.push_back(JsonObject().number("index", file.index).text("path", file.path).str());
    }
    return JsonObject()
        .json("read", jsonArray(read))
        .json("report", reportJson(choice.refusal))
        .str();
}

std::string start(Page& page, const std::string& pageQuiz) {
    return outcomeJson(page, page.start(pageQuiz));
}

std::string perform(Page& page, int action) {
    const Step step = page.perform(static_cast<screen::Action>(action));
    return outcomeJson(page, step.outcome, step.readAgain);
}

// The action of a key, or -1.
int actionOfKey(const Page& page, const std::string& key, bool ctrl, bool alt, bool shift,
                bool meta, bool inBox) {
    const std::optional<screen::Action> action =
        page.actionOfKey(key, ctrl, alt, shift, meta, inBox);
    return action ? static_cast<int>(*action) : -1;
}

std::string choose(Page& page, const std::string& folder, const emscripten::val& files) {
    return choiceJson(page.choose(folder, chosenFiles(files)));
}

std::string chooseAgain(Page& page, const emscripten::val& files) {
    return choiceJson(page.chooseAgain(chosenFiles(files)));
}

std::string openChosen(Page& page) {
    return outcomeJson(page, page.openChosen());
}

std::string reloadChosen(Page& page) {
    return outcomeJson(page, page.reloadChosen());
}

std::string failed(Page& page, const std::string& folder, int index, const std::string& reason) {
    return outcomeJson(page, page.failed(folder, index, reason));
}

std::string saveWebPage(Page& page, const std::string& source, const std::string& fileName) {
    const Page::Saved saved = page.saveWebPage(source, fileName);
    return JsonObject().text("path", saved.path).json("report", reportJson(saved.report)).str();
}

std::string programDirectory() {
    return shell::programDirectory();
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
