#include "announcer.h"

#include "notificationaccessible.h"

#include <QAccessible>

Announcer::Announcer(QObject* parent) : QObject(parent) {
    setObjectName("Announcer");
}

// The accessible side is made only once a screen reader listens, so that a
// start without one costs nothing.
void Announcer::announce(const QString& text) {
    text_ = text;
    if (!QAccessible::isActive()) {
        return;
    }
    if (accessible_ == nullptr) {
        accessible_ = new NotificationAccessible(this);
        QAccessible::registerAccessibleInterface(accessible_);
    }
    for (const QAccessible::Event type :
         {QAccessible::ObjectHide, QAccessible::NameChanged, QAccessible::ObjectShow}) {
        QAccessibleEvent event(this, type);
        QAccessible::updateAccessibility(&event);
    }
}
