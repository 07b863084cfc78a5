#pragma once

#include <QAccessibleObject>

class Announcer;

// What assistive technology sees of an Announcer: a notification, named by
// the text last announced, in the window that owns it. It takes no room on
// the screen.
class NotificationAccessible : public QAccessibleObject {
public:
    explicit NotificationAccessible(Announcer* announcer);

    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text type) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
};
