#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace screen {

// Everything the user can ask for: a button's command (Next, Reset, Answer),
// or one of the window's own actions, offered by its context menu.
enum class Action {
    Next,
    Reset,
    Answer,
    OpenQuiz,
    Reload,
    Shuffle,
    CheckQuiz,
    SaveWebPage,
    SaveQuiz,
    About,
};

// The keys the window answers to, by what is written on them. Each window
// maps these to its toolkit's key codes.
enum class Key { N, R, A, Right, Home, Down, O, F5, F10, Menu };

struct KeyBinding {
    Action action;
    Key key;
    bool ctrl;             // held with Ctrl
    bool boxKeepsIt;       // a focused text box moves its caret with it instead
    std::string_view name; // as a tooltip names it: "Right arrow", "Ctrl+O"
};

// Every key of the window. A press runs its action at once, and so does each
// repeat of a held key; a button's keys do nothing while it is disabled.
inline constexpr std::array<KeyBinding, 8> KeyMap{{
    {Action::Next, Key::N, false, false, "N"},
    {Action::Next, Key::Right, false, true, "Right arrow"},
    {Action::Reset, Key::R, false, false, "R"},
    {Action::Reset, Key::Home, false, true, "Home"},
    {Action::Answer, Key::A, false, false, "A"},
    {Action::Answer, Key::Down, false, true, "Down arrow"},
    {Action::OpenQuiz, Key::O, true, false, "Ctrl+O"},
    {Action::Reload, Key::F5, false, false, "F5"},
}};

// The keys of an action in words: "N, or Right arrow outside the text boxes".
std::string keyWords(Action action);

struct MenuKey {
    Key key;
    bool shift; // held with Shift
    std::string_view name;
};

// The keys that open the window's context menu from the keyboard, wherever
// the focus is, a text box included (a right click on a box gives the box's
// own menu, to copy from). The menu opens at the focused control's bottom
// left corner, its first entry selected, so that the arrow keys and Enter
// work at once.
inline constexpr std::array<MenuKey, 2> MenuKeys{{
    {Key::F10, true, "Shift+F10"},
    {Key::Menu, false, "the Menu key"},
}};

// The menu keys in words: "Shift+F10 or the Menu key".
std::string menuKeyWords();

// The window's controls, by their names.
enum class Control { Text1, Text2, Text3, Text4, Command1, Command2, Command3, Image1 };

// A control's own name, "Text1": what a toolkit calls it, and a page's id.
std::string_view controlName(Control control);

// The three buttons: the controls that run them, and their actions.
struct ButtonControl {
    Control control;
    Action action;
};
inline constexpr std::array<ButtonControl, 3> Buttons{{
    {Control::Command1, Action::Next},
    {Control::Command2, Action::Reset},
    {Control::Command3, Action::Answer},
}};

// What a screen reader says of a control: its name and what it is for. A
// button's description, also its tooltip, names its keys.
struct ControlWords {
    std::string name;
    std::string description;
};
ControlWords controlWords(Control control);

// The window's context menu, from the top.
inline constexpr std::array<Action, 7> ContextMenu{
    {Action::OpenQuiz, Action::Reload, Action::Shuffle, Action::CheckQuiz, Action::SaveWebPage,
     Action::SaveQuiz, Action::About}};

// Whether the menu entry of `action` carries a check mark: Shuffle's does
// (Screen::isChecked tells whether it is on).
bool hasCheckMark(Action action);

// An action as a menu names it: "Open Quiz…", "Reload", "Shuffle".
std::string_view actionName(Action action);

// The About box's text: the version, the licence and the program's folder.
std::string aboutText(std::string_view version, const std::filesystem::path& programDirectory);

// The About box's text in a web page: the version, the licence, and what the
// page `pageName` is.
std::string pageAboutText(std::string_view version, std::string_view pageName);

} // namespace screen
