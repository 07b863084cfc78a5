#pragma once

#include <QFont>
#include <QGuiApplication>

// For the moment the text boxes are built, the application's font is the
// controls' one. A text box lays out an empty document in the application's
// font before it takes its own, and would load a second font only for that.
// The application's font is put back after (as one the program has set: Qt
// then no longer swaps it for a new desktop font while the program runs).
class ApplicationFontWhileBuilding {
public:
    explicit ApplicationFontWhileBuilding(const QFont& font) : saved_(QGuiApplication::font()) {
        QGuiApplication::setFont(font);
    }
    ~ApplicationFontWhileBuilding() { QGuiApplication::setFont(saved_); }
    ApplicationFontWhileBuilding(const ApplicationFontWhileBuilding&) = delete;
    ApplicationFontWhileBuilding& operator=(const ApplicationFontWhileBuilding&) = delete;
    ApplicationFontWhileBuilding(ApplicationFontWhileBuilding&&) = delete;
    ApplicationFontWhileBuilding& operator=(ApplicationFontWhileBuilding&&) = delete;

private:
    QFont saved_;
};
