/*
 * Gives an Announcer a face for assistive technology: a notification with no children, whose name
 * is the announcer's text, under the interface of the announcer's parent.
 */
#include "notificationaccessible.h"

#include "announcer.h"

NotificationAccessible::NotificationAccessible(Announcer* announcer)
    : QAccessibleObject(announcer) {
}

// The tree runs up through the Announcer's QObject parent.
QAccessibleInterface* NotificationAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(object()->parent());
}

QAccessibleInterface* NotificationAccessible::child(int /*index*/) const {
    return nullptr;
}

int NotificationAccessible::childCount() const {
    return 0;
}

int NotificationAccessible::indexOfChild(const QAccessibleInterface* /*child*/) const {
    return -1;
}

QString NotificationAccessible::text(QAccessible::Text type) const {
    // Only the name carries the words; every other text type is empty.
    return type == QAccessible::Name ? static_cast<const Announcer*>(object())->text() : QString();
}

QAccessible::Role NotificationAccessible::role() const {
    return QAccessible::Notification;
}

// Read only, and never focused: only what it says counts.
QAccessible::State NotificationAccessible::state() const {
    QAccessible::State state;
    state.readOnly = true;
    return state;
}
