/*
 * Puts the window's controls, keys and menu entries into words, for tooltips, screen readers, the
 * context menu and the About box. keyWords and menuKeyWords read the KeyMap and MenuKeys tables,
 * so the words follow any change to the bindings. controlWords builds button descriptions from
 * those words through withKeys.
 */
#include "controls.h"

#include "quiz/text.h"

namespace screen {

std::string keyWords(Action action) {
    // Bindings are joined in KeyMap's order. For Next that gives "N", then ", or Right arrow",
    // then " outside the text boxes". An action with no binding gives an empty string.
    std::string words;
    for (const KeyBinding& binding : KeyMap) {
        if (binding.action != action) {
            continue;
        }
        words += words.empty() ? "" : ", or ";
        words += binding.name;
        words += binding.boxKeepsIt ? " outside the text boxes" : "";
    }
    return words;
}

std::string menuKeyWords() {
    std::string words;
    for (const MenuKey& key : MenuKeys) {
        words += words.empty() ? "" : " or ";
        words += key.name;
    }
    return words;
}

std::string_view controlName(Control control) {
    switch (control) {
    case Control::Text1:
        return "Text1";
    case Control::Text2:
        return "Text2";
    case Control::Text3:
        return "Text3";
    case Control::Text4:
        return "Text4";
    case Control::Command1:
        return "Command1";
    case Control::Command2:
        return "Command2";
    case Control::Command3:
        return "Command3";
    case Control::Image1:
        return "Image1";
    }
    // Reached only for a value outside the enumerators.
    return {};
}

namespace {

std::string withKeys(std::string_view description, Action action) {
    // Example: "Show the next question (N, or Right arrow outside the text boxes)".
    return std::string(description) + " (" + keyWords(action) + ")";
}

} // namespace

ControlWords controlWords(Control control) {
    switch (control) {
    case Control::Text1:
        return {"Question", "The question on show"};
    case Control::Text2:
        return {"Answer", "The answer to the question on show"};
    case Control::Text3:
        return {"Reference", "Where the answer can be checked"};
    case Control::Text4:
        return {"Progress", "Which question is on show, out of how many"};
    case Control::Command1:
        return {"Next", withKeys("Show the next question", Action::Next)};
    case Control::Command2:
        return {"Reset", withKeys("Go back to the first question", Action::Reset)};
    case Control::Command3:
        return {"Answer", withKeys("Show the answer and its reference", Action::Answer)};
    case Control::Image1:
        // With the present tables this reads "…press Shift+F10 or the Menu key, for Open Quiz
        // (Ctrl+O), Reload (F5) and more".
        return {"Pellucor emblem", "The program's emblem; right-click, or press " + menuKeyWords() +
                                       ", for Open Quiz (" + keyWords(Action::OpenQuiz) +
                                       "), Reload (" + keyWords(Action::Reload) + ") and more"};
    }
    return {};
}

bool hasCheckMark(Action action) {
    return action == Action::Shuffle;
}

std::string_view actionName(Action action) {
    switch (action) {
    case Action::Next:
        return "Next";
    case Action::Reset:
        return "Reset";
    case Action::Answer:
        return "Answer";
    case Action::OpenQuiz:
        return "Open Quiz\u2026";
    case Action::Reload:
        return "Reload";
    case Action::Shuffle:
        return "Shuffle";
    case Action::CheckQuiz:
        return "Check Quiz\u2026";
    case Action::SaveWebPage:
        return "Save as Web Page\u2026";
    case Action::SaveQuiz:
        return "Save Quiz As\u2026";
    case Action::About:
        return "About Pellucor";
    }
    return {};
}

namespace {

std::string aboutHead(std::string_view version) {
    // The shared head of both About texts ends in a blank line, so each caller adds only its own
    // last part.
    return "Pellucor " + std::string(version) +
           "\nA small desktop question-and-answer quiz.\n\n"
           "Free software under the MIT License.\n\n";
}

} // namespace

std::string aboutText(std::string_view version, const std::filesystem::path& programDirectory) {
    // utf8Path keeps a folder name with non-ASCII characters readable in UTF-8 on every system.
    return aboutHead(version) + "Program folder: " + quiz::utf8Path(programDirectory);
}

std::string pageAboutText(std::string_view version, std::string_view pageName) {
    return aboutHead(version) + "This page: " + std::string(pageName) +
           "\nThe whole program and its quiz in one file, which runs in the browser: nothing "
           "to install, nothing sent anywhere. Save it, or pass it on, to take the quiz along.";
}

} // namespace screen
