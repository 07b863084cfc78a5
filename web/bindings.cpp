// What the page's script sees of the program: what it needs of the look
// (the window itself is written into the page: shell/startview.h), and a Page whose every call
// answers with the steps to carry out, one JSON text that the script reads with JSON.parse. A key,
// a click or a menu entry is one call, and so is each stage of opening a
// quiz around the browser's reading of its files.

#include "json.h"
#include "page.h"

#include "screen/look.h"
#include "screen/openwords.h"
#include "shell/programdirectory.h"

#include <chrono>
#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace web {

namespace {

namespace look = screen::look;

// A finger held this long, and moved no further (CSS px), opens the menu.
constexpr std::chrono::milliseconds LongPress{550};
constexpr double LongPressSlop = 10;

// The command a button runs, as a number for the script to hand back.
std::string actionOfControl(screen::Control control) {
    for (const screen::ButtonControl& button : screen::Buttons) {
        if (button.control == control) {
            return std::to_string(static_cast<int>(button.action));
        }
    }
    return "null";
}

// A control the page's script takes over, by its element's id.
std::string controlLook(const look::ControlLook& row) {
    return JsonObject()
        .text("name", screen::controlName(row.control))
        .json("action", actionOfControl(row.control))
        .str();
}

std::string menu() {
    std::vector<std::string> entries;
    for (const screen::Action action : screen::ContextMenu) {
        entries.push_back(JsonObject()
                              .number("action", static_cast<int>(action))
                              .text("name", screen::actionName(action))
                              .flag("checkable", screen::hasCheckMark(action))
                              .str());
    }
    return jsonArray(entries);
}

// Words of the page's own: its Open dialog and the dialogs' buttons.
std::string pageWords() {
    return JsonObject()
        .text("reportTitle", look::dialogTitle(look::Dialog::Report))
        .text("openTitle", look::dialogTitle(look::Dialog::OpenQuiz))
        .text("openPrompt", screen::openwords::prompt())
        .text("openFilesPrompt", screen::openwords::filesPrompt())
        .text("chooseFolder", screen::openwords::ChooseFolder)
        .text("chooseFiles", screen::openwords::ChooseFiles)
        .text("cancel", screen::openwords::Cancel)
        .text("ok", screen::openwords::Ok)
        .str();
}

// What the page's script works the window with: its controls, how long a
// button looks pressed, the long press, the menu and the dialogs' words.
std::string lookOfPage() {
    std::vector<std::string> controls;
    for (const look::ControlLook& row : look::Controls) {
        controls.push_back(controlLook(row));
    }
    return JsonObject()
        .number("pressLook", static_cast<double>(look::PressLook.count()))
        .number("longPress", static_cast<double>(LongPress.count()))
        .number("longPressSlop", LongPressSlop)
        .json("controls", jsonArray(controls))
        .json("menu", menu())
        .json("words", pageWords())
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

// The browser's KeyboardEvent: `key` what the key types or its name, `code`
// its place.
screen::KeyPress keyPress(const emscripten::val& event) {
    const auto flag = [&](const char* name) { return event[name].as<bool>(); };
    return {.text = event["key"].as<std::string>(),
            .place = event["code"].as<std::string>(),
            .ctrl = flag("ctrl"),
            .alt = flag("alt"),
            .shift = flag("shift"),
            .meta = flag("meta"),
            .inBox = flag("inBox"),
            .composing = flag("composing")};
}

std::string key(Page& page, const emscripten::val& event, bool busy) {
    return page.key(keyPress(event), busy);
}

std::string run(Page& page, int action) {
    return page.run(static_cast<screen::Action>(action));
}

std::string choose(Page& page, const std::string& folder, const emscripten::val& files,
                   bool readable, bool dropped) {
    return page.choose(folder, chosenFiles(files), readable, dropped);
}

// A Uint8Array's bytes, copied into the program's memory in one call rather
// than a character at a time, as a text would be.
std::string bytesOf(const emscripten::val& array) {
    std::string bytes(array["length"].as<std::size_t>(), '\0');
    auto* const data = reinterpret_cast<unsigned char*>(bytes.data());
    emscripten::val(emscripten::typed_memory_view(bytes.size(), data)).call<void>("set", array);
    return bytes;
}

std::string start(Page& page, const emscripten::val& pageQuiz, const std::string& pageName) {
    return page.start(bytesOf(pageQuiz), pageName);
}

void take(Page& page, int index, const emscripten::val& bytes) {
    page.take(index, bytesOf(bytes));
}

// A place the script kept, as Page::place gave it.
std::string returnTo(Page& page, const emscripten::val& kept) {
    return page.returnTo({.shuffle = kept["shuffle"].as<bool>(),
                          .seed = kept["seed"].as<std::uint32_t>(),
                          .round = kept["round"].as<int>(),
                          .position = kept["position"].as<int>(),
                          .answerShown = kept["answerShown"].as<bool>()});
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
        .function("key", &key)
        .function("run", &run)
        .function("choose", &choose)
        .function("take", &take)
        .function("opened", &Page::opened)
        .function("failed", &Page::failed)
        .function("saveWebPage", &Page::saveWebPage)
        .function("place", &Page::place)
        .function("returnTo", &returnTo)
        .function("isChecked", &Page::isChecked);
}

} // namespace web
