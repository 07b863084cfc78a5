#pragma once

#include <QObject>
#include <QString>

class NotificationAccessible;

// Tells a screen reader what changed, wherever the focus is: to assistive
// technology it is a notification, hidden and shown again with each new
// text, which a screen reader speaks as it appears. Nothing of it is drawn,
// and with no assistive technology listening it does no more than keep the
// text.
class Announcer : public QObject {
    Q_OBJECT

public:
    explicit Announcer(QObject* parent);

    void announce(const QString& text);
    const QString& text() const { return text_; }

private:
    QString text_;
    // Made once a screen reader listens; Qt's accessibility cache owns it,
    // and ends it with this object.
    NotificationAccessible* accessible_ = nullptr;
};
