#include "form1.h"

#include "announcer.h"
#include "applicationfont.h"
#include "checkdialog.h"
#include "controlkinds.h"
#include "focusring.h"
#include "keys.h"
#include "lookstyle.h"
#include "pictures.h"
#include "qtpath.h"
#include "quizdialog.h"
#include "reportbox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <utility>

namespace look = screen::look;

Form1::Form1(screen::Screen::Settings settings, CueService& cues, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      screen_(std::move(settings), cues) {
    setWindowIcon(programIcon());
    setFixedSize(pixelPlace(look::ClientArea).size());
    // Before the controls, which take it from the window: the first one's.
    setFont(controlFont(look::Controls.front().pointTenths));
    createControls();
    describeControls();
    announcer_ = new Announcer(this);
    setStyleSheet(lookStyleSheet());
    setTabOrder();
    connectCommands();
    addWindowActions();
    setAcceptDrops(true);
    connect(qApp, &QApplication::focusChanged, this, &Form1::moveFocusRing);
}

// Its QWidget part outlives the rest of it, and moves the focus away from
// the controls as it goes: nothing of Form1 may answer that by then.
Form1::~Form1() {
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    for (QObject* watched : findChildren<QObject*>()) {
        watched->removeEventFilter(this);
    }
    removeEventFilter(this);
}

bool Form1::start(const std::optional<std::filesystem::path>& path) {
    screen_.carryOut(screen_.start(path), *this);
    if (closed_) {
        return false;
    }
    placeCentred();
    return true;
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
    if (droppedQuiz(event->mimeData())) {
        event->acceptProposedAction();
    }
}

// The quiz is opened once the drop is over, so that the program the drag came
// from is not kept waiting while a report is on show.
void Form1::dropEvent(QDropEvent* event) {
    const std::optional<std::filesystem::path> path = droppedQuiz(event->mimeData());
    if (!path) {
        return;
    }
    event->acceptProposedAction();
    QTimer::singleShot(0, this, [this, path = *path] { openQuiz(path); });
}

// A button passes the event on to the window; a box's own menu is for the
// mouse alone (eventFilter).
void Form1::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard) {
        openMenuAtFocus();
    } else {
        openMenu(event->globalPos(), false);
    }
}

// The window's actions, in a menu made anew for each opening with entries
// of its own: a screen reader takes each opening for a new menu, and each
// entry for one of its items. (An entry shared between menus stays, for a
// screen reader, an item of the first menu it was in, which is gone.)
void Form1::openMenu(QPoint at, bool fromKeyboard) {
    QMenu menu(this);
    for (QAction* action : actions()) {
        QAction* entry = menu.addAction(action->text());
        entry->setShortcuts(action->shortcuts()); // shown beside it; the window's run them
        entry->setShortcutContext(Qt::WidgetShortcut);
        entry->setCheckable(action->isCheckable());
        entry->setChecked(action->isChecked());
        connect(entry, &QAction::triggered, action, [action] { action->trigger(); });
    }
    if (fromKeyboard) {
        menu.installEventFilter(this); // selects its first entry as it shows
    }
    menu.exec(at);
}

// From the keyboard: under the focused control, its first entry selected.
void Form1::openMenuAtFocus() {
    QWidget* focused = focusWidget() != nullptr ? focusWidget() : this;
    openMenu(focused->mapToGlobal(QPoint(0, focused->height())), true);
}

QWidget* Form1::control(screen::Control which) const {
    return controls_.at(static_cast<std::size_t>(which));
}

QPushButton* Form1::button(screen::Control which) const {
    return static_cast<QPushButton*>(control(which));
}

// Each control where the look puts it, in its font; the table's order is the
// tab order.
void Form1::createControls() {
    const ApplicationFontWhileBuilding applicationFont(font());
    for (const look::ControlLook& row : look::Controls) {
        QWidget* made = makeControl(row, this);
        made->setObjectName(nameOf(row.control));
        made->setGeometry(pixelPlace(row.place));
        const QFont rowFont = controlFont(row.pointTenths);
        if (rowFont != font()) {
            made->setFont(rowFont);
        }
        controls_.at(static_cast<std::size_t>(row.control)) = made;
    }
    static_cast<QLabel*>(control(screen::Control::Image1))->setPixmap(emblem(devicePixelRatioF()));
}

// What a screen reader says of each control; a button's tooltip, and the
// emblem's, names its keys.
void Form1::describeControls() {
    for (const look::ControlLook& row : look::Controls) {
        QWidget* described = control(row.control);
        const screen::ControlWords words = screen::controlWords(row.control);
        described->setAccessibleName(QString::fromStdString(words.name));
        described->setAccessibleDescription(QString::fromStdString(words.description));
        if (row.kind == look::Kind::Button || row.kind == look::Kind::Picture) {
            described->setToolTip(described->accessibleDescription());
        }
    }
}

void Form1::setTabOrder() {
    QWidget* previous = nullptr;
    for (const look::ControlLook& row : look::Controls) {
        if (row.kind == look::Kind::Picture) {
            continue;
        }
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, control(row.control));
        }
        previous = control(row.control);
    }
}

void Form1::connectCommands() {
    for (const screen::ButtonControl& row : screen::Buttons) {
        connect(button(row.control), &QPushButton::clicked, this,
                [this, action = row.action] { perform(action); });
    }
    addKeys();
    pressedLook_.setSingleShot(true);
    pressedLook_.setInterval(look::PressLook);
    connect(&pressedLook_, &QTimer::timeout, this, [this] {
        for (const screen::ButtonControl& row : screen::Buttons) {
            button(row.control)->setDown(false);
        }
    });
}

// The keys of the screen's key map, wherever the focus is in the window
// (eventFilter).
void Form1::addKeys() {
    installEventFilter(this);
    for (QWidget* each : controls_) {
        each->installEventFilter(this);
    }
}

bool Form1::isBox(const QObject* watched) const {
    return std::ranges::any_of(look::Controls, [&](const look::ControlLook& row) {
        return control(row.control) == watched &&
               (row.kind == look::Kind::SeveralLineBox || row.kind == look::Kind::OneLineBox);
    });
}

// A key of the screen's key map (screen::actionOfKey), in the window or any
// of its controls: each press, and each repeat of a held key, runs its
// command at once. Its shortcut override is taken, so that no shortcut runs
// it a second time. The keys a focused text box keeps for its caret reach
// the box.
bool Form1::takeKey(const QObject* watched, QEvent* event) {
    if ((watched != this && std::ranges::find(controls_, watched) == controls_.end()) ||
        (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<screen::Action> action =
        screen::actionOfKey(keyPress(*key, isBox(watched)));
    if (!action) {
        return false;
    }
    key->accept();
    if (event->type() == QEvent::KeyPress) {
        press(*action);
    }
    return true;
}

// The window's own actions, offered by its context menu and reached by their
// keys from anywhere in it. A check mark shows what the screen says.
void Form1::addWindowActions() {
    for (const screen::Action action : screen::ContextMenu) {
        auto* item = new QAction(QString::fromUtf8(screen::actionName(action)), this);
        item->setShortcuts(keysOf(action));
        item->setCheckable(screen::hasCheckMark(action));
        item->setData(static_cast<int>(action));
        connect(item, &QAction::triggered, this, [this, action] { press(action); });
        addAction(item);
    }
    // Qt makes a context menu event of the Menu key on some platforms only,
    // and of Shift+F10 on none.
    auto* menuKey = new QShortcut(this);
    menuKey->setKeys(menuKeys());
    connect(menuKey, &QShortcut::activated, this, &Form1::openMenuAtFocus);
}

// A menu opened from the keyboard selects its first entry once it shows
// (showing it clears the selection). The boxes are read-only, so the letter
// keys always reach the commands (takeKey). The Menu key in a box opens the
// window's menu, as Shift+F10 does.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (auto* menu = qobject_cast<QMenu*>(watched); menu && event->type() == QEvent::Show) {
        menu->setActiveAction(menu->actions().constFirst());
        return false;
    }
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        openMenuAtFocus();
        return true;
    }
    if (takeKey(watched, event)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The ring around the control with the focus, while the window is active.
void Form1::paintEvent(QPaintEvent*) {
    const QWidget* focused = QApplication::focusWidget();
    if (isControl(focused)) {
        QPainter painter(this);
        paintFocusRing(painter, focused->geometry());
    }
}

// Repaints the ring's place around the control the focus left and the one it
// reached: nothing else moves.
void Form1::moveFocusRing(QWidget* from, QWidget* to) {
    for (const QWidget* each : {from, to}) {
        if (isControl(each)) {
            update(focusRingArea(each->geometry()));
        }
    }
}

bool Form1::isControl(const QWidget* widget) const {
    return widget != nullptr && std::ranges::find(controls_, widget) != controls_.end();
}

void Form1::placeCentred() {
    if (const QScreen* screen = QApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

// A click: the button's command.
void Form1::perform(screen::Action action) {
    screen_.carryOut(screen_.perform(action), *this);
}

// A key or the menu: a button's command as if the button were pressed, and
// nothing while it cannot be.
void Form1::press(screen::Action action) {
    screen_.press(action, *this);
}

void Form1::openQuiz(const std::filesystem::path& path) {
    screen_.carryOut(screen_.open(path), *this);
}

void Form1::showReport(const screen::Report& report) {
    ::showReport(report, this);
}

// Ends the program here, and never lets a failure escape into the event loop.
void Form1::close() {
    closed_ = true;
    hide();
    QCoreApplication::exit(1);
}

void Form1::askForQuiz(const std::filesystem::path& folder) {
    if (const std::optional<std::filesystem::path> path = ::askForQuiz(this, folder)) {
        openQuiz(*path);
    }
}

void Form1::askWhereToSave(look::Dialog dialog, const std::string& fileName) {
    if (const std::optional<std::filesystem::path> path =
            ::askWhereToSave(this, dialog, fileName)) {
        screen_.carryOut(screen_.saveAs(*path), *this);
    }
}

void Form1::showText(look::Dialog dialog, const std::string& text) {
    QMessageBox::about(this, QString::fromUtf8(look::dialogTitle(dialog)),
                       QString::fromStdString(text));
}

void Form1::showCheck(const check::CheckSheet& sheet) {
    CheckDialog dialog(sheet, this);
    dialog.exec();
}

void Form1::showView(const screen::View& view) {
    setWindowTitle(QString::fromStdString(view.caption));
    const auto show = [&](screen::Control box, const std::string& text) {
        showBoxText(control(box), text, view.direction(box));
    };
    show(screen::Control::Text1, view.question);
    show(screen::Control::Text2, view.answerWords);
    show(screen::Control::Text3, view.reference);
    show(screen::Control::Text4, view.counter);
    control(screen::Control::Text4)
        ->setAccessibleDescription(QString::fromStdString(view.counterDescription));
    control(screen::Control::Command2)->setEnabled(view.resetEnabled);
    control(screen::Control::Command3)->setEnabled(view.answerEnabled);
    for (QAction* item : actions()) {
        item->setChecked(screen_.isChecked(static_cast<screen::Action>(item->data().toInt())));
    }
}

// For a moment, as after a click.
void Form1::showPressed(screen::Control which) {
    button(which)->setDown(true);
    pressedLook_.start();
}

void Form1::focus(screen::Control which) {
    control(which)->setFocus();
}

void Form1::announce(const std::string& words) {
    announcer_->announce(QString::fromStdString(words));
}
