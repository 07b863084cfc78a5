#include "keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

Qt::Key qtKey(screen::Key key) {
    switch (key) {
    case screen::Key::N:
        return Qt::Key_N;
    case screen::Key::R:
        return Qt::Key_R;
    case screen::Key::A:
        return Qt::Key_A;
    case screen::Key::Right:
        return Qt::Key_Right;
    case screen::Key::Home:
        return Qt::Key_Home;
    case screen::Key::Down:
        return Qt::Key_Down;
    case screen::Key::O:
        return Qt::Key_O;
    case screen::Key::F5:
        return Qt::Key_F5;
    case screen::Key::F10:
        return Qt::Key_F10;
    case screen::Key::Menu:
        return Qt::Key_Menu;
    }
    return Qt::Key_unknown;
}

} // namespace

QKeySequence keySequence(const screen::KeyBinding& binding) {
    return binding.ctrl ? QKeySequence(Qt::CTRL | qtKey(binding.key))
                        : QKeySequence(qtKey(binding.key));
}

QList<QKeySequence> keysOf(screen::Action action) {
    QList<QKeySequence> keys;
    for (const screen::KeyBinding& binding : screen::KeyMap) {
        if (binding.action == action) {
            keys += keySequence(binding);
        }
    }
    return keys;
}

QList<QKeySequence> menuKeys() {
    QList<QKeySequence> keys;
    for (const screen::MenuKey& key : screen::MenuKeys) {
        keys += key.shift ? QKeySequence(Qt::SHIFT | qtKey(key.key)) : QKeySequence(qtKey(key.key));
    }
    return keys;
}

namespace {

// The name of a key that types nothing, as the screen names it: "F5".
std::string namedKey(int qtKeyCode) {
    for (const screen::KeyBinding& binding : screen::KeyMap) {
        const std::string_view name = screen::keyName(binding.key);
        if (qtKey(binding.key) == qtKeyCode && name.size() > 1) {
            return std::string(name);
        }
    }
    return {};
}

// What the key types without Ctrl: Qt gives a control character with it, but
// names the key after the letter the layout types (Qt::Key_O, or Hebrew's
// letter itself), in capitals.
std::string typedText(const QKeyEvent& event) {
    if (std::string name = namedKey(event.key()); !name.empty()) {
        return name;
    }
    const QString text = event.text();
    if (!text.isEmpty() && text.front().isPrint()) {
        return text.toStdString();
    }
    if (event.key() > 0 && event.key() < Qt::Key_Escape) { // a character, not a named key
        const auto character = static_cast<char32_t>(event.key());
        return QString::fromUcs4(&character, 1).toLower().toStdString();
    }
    return {};
}

// The key's place, from the scan code in the system's own numbering: X11 and
// Wayland give the evdev code + 8 (which numbers the keys as a PC's scan
// codes do), Windows the scan code. Other systems tell no place here, and
// their keys count by the letter typed.
std::string placeOf(const QKeyEvent& event) {
    const QString platform = QGuiApplication::platformName();
    const quint32 code = event.nativeScanCode();
    if ((platform == "xcb" || platform == "wayland") && code > 8) {
        return screen::placeOfScanCode(code - 8);
    }
    if (platform == "windows") {
        return screen::placeOfScanCode(code);
    }
    return {};
}

} // namespace

screen::KeyPress keyPress(const QKeyEvent& event, bool inBox) {
    const Qt::KeyboardModifiers held = event.modifiers();
    return {.text = typedText(event),
            .place = placeOf(event),
            .ctrl = held.testFlag(Qt::ControlModifier),
            .alt = held.testFlag(Qt::AltModifier),
            .shift = held.testFlag(Qt::ShiftModifier),
            .meta = held.testFlag(Qt::MetaModifier),
            .inBox = inBox,
            .composing = false}; // an input method's text comes as QInputMethodEvent
}
