/*
 * Stands in for the screen's window: every override turns its call into one short string and hands
 * it to note, which appends it to calls. A test can then compare what a screen asked for, and in
 * what order, against a plain list of strings.
 */
#pragma once

#include "screen/screen.h"
#include "screen/window.h"

#include <string>
#include <vector>

// Notes each verb a screen asks of its window, in order, as one line: the
// verb and what it was given ("view: First?" names the question on show).
class RecordingWindow : public screen::Window {
public:
    void showReport(const screen::Report& report) override { note("report: " + report.heading); }
    void close() override { note("close"); }
    void askForQuiz(const std::filesystem::path& folder) override {
        note("ask for quiz: " + folder.filename().string());
    }
    void askWhereToSave(screen::look::Dialog dialog, const std::string& fileName) override {
        note(std::string(screen::look::dialogTitle(dialog)) + ": " + fileName);
    }
    // The text itself is dropped and only the dialog's title is noted, so two different texts
    // shown in one dialog record alike.
    void showText(screen::look::Dialog dialog, const std::string&) override {
        note("text: " + std::string(screen::look::dialogTitle(dialog)));
    }
    void showCheck(const check::CheckSheet& sheet) override {
        note("check: " + std::to_string(sheet.findings.size()) + " findings");
    }
    void showView(const screen::View& view) override { note("view: " + view.question); }
    void showPressed(screen::Control button) override {
        note("pressed: " + std::string(screen::controlName(button)));
    }
    void focus(screen::Control control) override {
        note("focus: " + std::string(screen::controlName(control)));
    }
    void announce(const std::string& words) override { note("announce: " + words); }

    // Never cleared: it holds every call since the window was made.
    std::vector<std::string> calls;

private:
    void note(std::string call) { calls.push_back(std::move(call)); }
};
