#include "keys.h"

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
